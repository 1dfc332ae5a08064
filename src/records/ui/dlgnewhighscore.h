#pragma once

#include "base/ui/form.h"
#include "base/ui/formslot.h"

#include <optional>

class QLineEdit;
class QPushButton;

// The name entry both high-score tables ask with. OK keeps the window (and
// the typed name in its box); the close box unloads it, and the caller goes
// on with the name of the last OK.
class dlgNewHighScore : public Form
{
    Q_OBJECT

public:
    struct Vars {
        QString PlayerHighScoreName;
    };

    static constexpr int maxNameLength = 20;

    dlgNewHighScore(Vars &vars, QWidget *parent = nullptr);

    QLineEdit *txtName() const { return m_name; }
    QPushButton *command1() const { return m_ok; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void command1Click();

    Vars &m_vars;
    QLineEdit *m_name;
    QPushButton *m_ok;
};

FormSlot<dlgNewHighScore> &nameEntrySlot();

// Shows the name entry modally with no owner and gives PlayerHighScoreName
// once it has closed. Nothing when it is already being asked: a second
// request then must not record a score under the name of the first.
std::optional<QString> askPlayerName();
