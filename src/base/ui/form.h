#pragma once

#include <QDialog>

// Base of every window but the main one. It gives the program's windows the
// behaviour they were designed around:
//  - hide() keeps the window and its contents; a modal showing returns on it.
//  - the close box, and close() called by the program, run the Unload handler
//    (unloadRequested); unless it cancels, the window is unloaded: it is
//    destroyed, and its next use builds it again from its design values.
//  - Escape does nothing unless the window asks for it; no window has a
//    cancel button by default.
class Form : public QDialog
{
    Q_OBJECT

public:
    explicit Form(QWidget *parent = nullptr);

    // Client area in twips; the size is fixed.
    void setClientTwips(int width, int height);

    bool isUnloaded() const { return m_unloaded; }
    bool isShownModally() const { return m_modal; }

    // Shows the window modally and returns when it is hidden or unloaded.
    // The event loop runs meanwhile. A second request while it is already
    // being shown modally returns at once.
    void showModal();

signals:
    // Emitted once the Unload handler let the window go.
    void unloaded();

protected:
    // The Unload handler. Set cancel to keep the window open.
    virtual void unloadRequested(bool &cancel);
    // Let Escape close the window (as its close box would).
    void setEscapeCloses(bool closes) { m_escapeCloses = closes; }

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    bool m_unloaded = false;
    bool m_modal = false;
    bool m_escapeCloses = false;
};
