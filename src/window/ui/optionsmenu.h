#pragma once

#include "base/highlightcolors.h"
#include "window/configoptions.h"

#include <QObject>
#include <QString>
#include <functional>

class ColourDialog;
class MainMenus;
class QAction;
class QWidget;

// The Options menu: its toggles, the Highlight Color submenu with the custom
// colour, and the options file that carries them from run to run. The options
// live on the menu's check marks and in the colour dialog; nothing else keeps
// a copy.
class OptionsMenu : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionsMenu)

public:
    struct Hooks {
        // repaints what shows the highlight colour (the main window's refresh)
        std::function<void(bool suppressSend)> refreshHighlightColor;
        // the Click handlers of the five hold buttons, in order
        std::function<void()> holdButtonClicks;
    };

    OptionsMenu(MainMenus &menus, HighlightColors &colours, ColourDialog &cmnDialog, QWidget *owner,
                Hooks hooks);

    // The colour items' number, and the item for a colour.
    static ColourNumber colourNumber(ConfigOptions::Colour colour);
    QAction *colourItem(ConfigOptions::Colour colour) const;

    // A named colour item's Click: its mark, the own and current colour, the refresh.
    void namedColourClick(ConfigOptions::Colour colour);
    // "Custom..": the mark, the colour dialog, then the dialog's colour
    // (picked or kept on cancel) as the own and current colour.
    void mnuCustomClick();
    void mnuHighlightHoldClick();

    // The options as the menu and the colour dialog hold them.
    ConfigOptions options() const;
    // Puts read options on the menu, in the order of the file's lines.
    void apply(const ConfigOptions &options);

    // Reads the options file and applies it. Returns what went wrong with an
    // unreadable file that could not be replaced, else an empty text.
    QString readConfigFile();
    // Writes the options file. Returns why it failed, else an empty text.
    QString writeConfigFile() const;

private:
    void setCustomColour(ColourNumber colour);

    MainMenus &m_menus;
    HighlightColors &m_colours;
    ColourDialog &m_dialog;
    QWidget *m_owner;
    Hooks m_hooks;
};
