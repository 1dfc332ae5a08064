/*
 * Turns clicks on the Options menu into highlight colours and carries the settings between the
 * menu and the options file. A colour click, named or custom, sets the mark, writes the same
 * number to both fields of the shared HighlightColors and then calls the refresh hook, so the hook
 * finds the new colour in place. For the file, options gathers the marks and the dialog's colour
 * into one value to write, and apply puts a value read back on the menu by the same colour steps.
 */
#include "window/ui/optionsmenu.h"

#include "window/configfile.h"
#include "window/ui/colourdialog.h"
#include "window/ui/mainmenus.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

using Colour = ConfigOptions::Colour;

namespace {
// Custom is left out: it has no number of its own and is handled apart wherever this list is
// walked.
constexpr Colour namedColours[] = {Colour::Red, Colour::Blue, Colour::Yellow, Colour::White, Colour::Magenta};
}

OptionsMenu::OptionsMenu(MainMenus &menus, HighlightColors &colours, ColourDialog &cmnDialog, QWidget *owner,
                         Hooks hooks)
    : QObject(owner)
    , m_menus(menus)
    , m_colours(colours)
    , m_dialog(cmnDialog)
    , m_owner(owner)
    , m_hooks(std::move(hooks))
{
    // triggered, not toggled: picking the colour already checked runs again
    for (Colour colour : namedColours) {
        // setChecked does not emit triggered, so the handlers can set marks without calling
        // themselves.
        connect(colourItem(colour), &QAction::triggered, this, [this, colour] { namedColourClick(colour); });
    }
    connect(m_menus.mnuCustom, &QAction::triggered, this, &OptionsMenu::mnuCustomClick);
    connect(m_menus.mnuHighlightHold, &QAction::triggered, this, &OptionsMenu::mnuHighlightHoldClick);
    // Show Possible Combinations For Other Player and Enable Fireworks only
    // carry their check marks, which Qt flips itself.
}

ColourNumber OptionsMenu::colourNumber(Colour colour)
{
    switch (colour) {
    case Colour::Red: return Colours::red;
    case Colour::Blue: return Colours::blue;
    case Colour::Yellow: return Colours::yellow;
    case Colour::White: return Colours::white;
    case Colour::Magenta: return Colours::magenta;
    // Custom has no fixed number, so it leaves the switch and gets red, as would a value outside
    // the enum.
    case Colour::Custom: break;
    }
    return Colours::red;
}

QAction *OptionsMenu::colourItem(Colour colour) const
{
    switch (colour) {
    case Colour::Red: return m_menus.mnuRed;
    case Colour::Blue: return m_menus.mnuBlue;
    case Colour::Yellow: return m_menus.mnuYellow;
    case Colour::White: return m_menus.mnuWhite;
    case Colour::Magenta: return m_menus.mnuMagenta;
    case Colour::Custom: break;
    }
    return m_menus.mnuCustom;
}

void OptionsMenu::namedColourClick(Colour colour)
{
    colourItem(colour)->setChecked(true); // the group takes the mark off the others
    m_colours.lblRed = colourNumber(colour);
    m_colours.lblPlayerOne = colourNumber(colour);
    m_hooks.refreshHighlightColor(false);
}

void OptionsMenu::mnuCustomClick()
{
    m_menus.mnuCustom->setChecked(true);
    // If this object is destroyed before ShowColor returns, self is null and no member may be
    // touched.
    QPointer<OptionsMenu> self(this);
    m_dialog.ShowColor(m_owner);
    if (!self)
        return;
    // a cancel keeps the dialog's colour, which is applied all the same
    setCustomColour(m_dialog.Color());
}

void OptionsMenu::setCustomColour(ColourNumber colour)
{
    m_colours.lblRed = colour;
    m_colours.lblPlayerOne = colour;
    m_hooks.refreshHighlightColor(false);
}

void OptionsMenu::mnuHighlightHoldClick()
{
    // This hook may be left empty; refreshHighlightColor must be set, since it is called without a
    // check.
    if (m_hooks.holdButtonClicks)
        m_hooks.holdButtonClicks();
}

ConfigOptions OptionsMenu::options() const
{
    ConfigOptions options;
    options.showPossibleCombinations = m_menus.mnuShowPossibleCombinations->isChecked();
    options.showPossibleCombinationsForOtherPlayer = m_menus.mnuShowPossibleCombinationsForOtherPlayer->isChecked();
    // Stands when no named item is checked; the exclusive group lets at most one of them replace
    // it.
    options.colour = Colour::Custom;
    for (Colour colour : namedColours) {
        if (colourItem(colour)->isChecked())
            options.colour = colour;
    }
    options.customColour = m_dialog.Color();
    options.chatVoice = m_menus.mnuChatVoice->isChecked();
    options.highlightHold = m_menus.mnuHighlightHold->isChecked();
    options.enableFireworks = m_menus.mnuEnableFireworks->isChecked();
    return options;
}

void OptionsMenu::apply(const ConfigOptions &options)
{
    // only the marks change here; nothing is repainted for them
    m_menus.mnuShowPossibleCombinations->setChecked(options.showPossibleCombinations);
    m_menus.mnuShowPossibleCombinationsForOtherPlayer->setChecked(options.showPossibleCombinationsForOtherPlayer);
    // Both branches call the refresh hook, which therefore runs before the three marks below are
    // set.
    if (options.colour == Colour::Custom) {
        // The dialog must hold the colour too, since options takes customColour from there when
        // the file is next written.
        m_dialog.setColor(options.customColour);
        m_menus.mnuCustom->setChecked(true);
        setCustomColour(options.customColour);
    } else {
        namedColourClick(options.colour);
    }
    m_menus.mnuChatVoice->setChecked(options.chatVoice);
    m_menus.mnuHighlightHold->setChecked(options.highlightHold);
    m_menus.mnuEnableFireworks->setChecked(options.enableFireworks);
}

QString OptionsMenu::readConfigFile()
{
    const ConfigFile::ReadResult result = ConfigFile::read();
    // Applied even when problem is set, so whatever read returns ends up on the menu.
    apply(result.options);
    return result.problem;
}

QString OptionsMenu::writeConfigFile() const
{
    return ConfigFile::write(options());
}
