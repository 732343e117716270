// The viewer program: its one application object and the window library's run.
#include "AfxWinMain.h"
#include "CVistrelApp.h"

namespace
{
CVistrelApp theApp;
} // namespace

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
