#include "base/ui/form.h"

#include "base/twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>

Form::Form(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

void Form::setClientTwips(int width, int height)
{
    setFixedSize(twips(width), twips(height));
}

void Form::showModal()
{
    if (m_modal || m_unloaded)
        return;
    QPointer<Form> self(this);
    m_modal = true;
    // A hidden window keeps its old place in the stack; without this a
    // question could open behind the about box and hold the program unseen.
    raise();
    exec();
    if (self)
        m_modal = false;
}

void Form::unloadRequested(bool &)
{
}

void Form::closeEvent(QCloseEvent *event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    bool cancel = false;
    unloadRequested(cancel);
    if (cancel) {
        event->ignore();
        return;
    }
    event->accept();
    m_unloaded = true;
    hide();
    emit unloaded();
    deleteLater();
}

void Form::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_escapeCloses)
            close();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog's own reject() (Escape, the close box) would only hide; here those
// paths go through close() and the Unload handler instead.
void Form::reject()
{
    close();
}
