/*
 * Holds the one process-wide mutex that serialises singleton creation.
 */
#include "CQVSingleton.h"

QMutex& SingletonCreationMutex()
{
    static QMutex mutex;
    return mutex;
}
