// The main of every test program that links the model: the model's messages
// go to its debug log, as they do in a module library or the host.
#include "CQVDebug.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    CQVDebug debugLog;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
