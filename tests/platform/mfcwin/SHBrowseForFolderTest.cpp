/*
 * Checks that SHBrowseForFolder passes its BROWSEINFO unchanged to the responder set with
 * AfxSetFolderDialogResponder and returns whatever folder the responder chooses. An empty string,
 * meaning no choice, is passed back the same way. Clearing the responder afterwards keeps it out
 * of other tests.
 */
#include "SHBrowseForFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(SHBrowseForFolderTest, TheResponderSeesTheRequestAndChooses)
{
    std::vector<BROWSEINFO> asked;
    std::wstring choice;
    AfxSetFolderDialogResponder([&](const BROWSEINFO& info) {
        asked.push_back(info);
        return choice;
    });
    int owner = 0;
    const BROWSEINFO info{&owner, L"Pick one:", L"/tmp/old"};
    for (const std::wstring& answer : {std::wstring(L"/tmp/shots"), std::wstring()}) {
        choice = answer;
        EXPECT_EQ(SHBrowseForFolder(info), answer);
    }
    AfxSetFolderDialogResponder(nullptr);
    EXPECT_EQ(asked, (std::vector<BROWSEINFO>{info, info}));
}
} // namespace
