/*
 * Answers the display depth from an atomic override when it is non-zero, and otherwise from the
 * primary screen.
 */
#include "AfxScreenDepth.h"

#include <QGuiApplication>
#include <QScreen>

#include <atomic>

namespace {

std::atomic<int>& SetDepth()
{
    static std::atomic<int> depth{0};
    return depth;
}

}

int AfxGetScreenDepth()
{
    if (const int depth = SetDepth().load())
        return depth;
    // The primary screen is asked only when the running application is a QGuiApplication, so a
    // console application, or none, answers 0.
    const QScreen* screen =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->depth() : 0;
}

void AfxSetScreenDepth(int bitsPerPixel)
{
    SetDepth().store(bitsPerPixel);
}
