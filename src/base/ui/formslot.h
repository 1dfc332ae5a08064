#pragma once

#include <QPointer>
#include <QWidget>

// The single global instance of a window. The window is loaded (built) on
// first use and after each unload; its public variables live here, in Vars,
// so they keep their values while the window itself comes and goes.
//
// T derives from Form and is constructed as T(Vars &, QWidget *parent).
template <class T, class Vars = typename T::Vars>
class FormSlot
{
public:
    Vars vars{};

    bool isLoaded() const { return m_form && !m_form->isUnloaded(); }

    // The loaded window, building it when needed.
    T *load(QWidget *owner = nullptr)
    {
        if (!isLoaded())
            m_form = new T(vars, owner);
        return m_form;
    }

    // The loaded window, or nullptr.
    T *form() const { return isLoaded() ? m_form.data() : nullptr; }

    // The window is loaded and shown modally right now.
    bool isShownModally() const { return isLoaded() && m_form->isShownModally(); }

    // Loads the window when needed (owned by owner) and shows it modally;
    // returns when it is hidden or unloaded. A request while it is already
    // shown modally returns at once.
    void showModal(QWidget *owner = nullptr)
    {
        // A window already loaded keeps the owner it was built with: taking a
        // short-lived owner would destroy it with that owner. The showing still
        // ends when the window that asked goes away.
        T *f = load(owner);
        if (f->isShownModally())
            return;
        QMetaObject::Connection ownerGone;
        if (owner && owner != f->parentWidget())
            ownerGone = QObject::connect(owner, &QObject::destroyed, f, [f] { f->hide(); });
        f->showModal();
        QObject::disconnect(ownerGone);
    }

    // Closes the window through its Unload handler. Returns false when the
    // handler kept it open; unloading a window that is not loaded does nothing.
    bool unload()
    {
        if (!isLoaded())
            return true;
        return m_form->close();
    }

private:
    QPointer<T> m_form;
};
