#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>

#include <atomic>

// Guards the creation of every singleton of the process, so that two first
// calls of GetInstance cannot build two objects.
QMutex& SingletonCreationMutex();

// Base of the platform's singletons: the first object of T registers itself
// and GetInstance answers it; GetInstance builds one when none exists.
template <typename T> class CQVSingleton
{
public:
    CQVSingleton()
    {
        CQVSingleton* expected = nullptr;
        if (!s_instance.compare_exchange_strong(expected, this))
            qWarning("CQVSingleton-template-derived: Object created second time.");
    }

    virtual ~CQVSingleton()
    {
        CQVSingleton* self = this;
        s_instance.compare_exchange_strong(self, nullptr);
    }

    CQVSingleton(const CQVSingleton&) = delete;
    CQVSingleton& operator=(const CQVSingleton&) = delete;

    // Never null. An object built here lives until the process ends.
    static T* GetInstance()
    {
        if (!s_instance.load())
        {
            QMutexLocker lock(&SingletonCreationMutex());
            if (!s_instance.load())
                new T();
        }
        // The registered object is always a complete T by now.
        return static_cast<T*>(s_instance.load());
    }

    // Answers the registered object without building one.
    static T* PeekInstance() { return static_cast<T*>(s_instance.load()); }

private:
    static inline std::atomic<CQVSingleton*> s_instance{nullptr};
};
