/*
 * Follows a share from the button press to the open sheet, in an order that matters: the old
 * picture is deleted, a capture is requested, the file appears some frames later, and only then
 * does the panel open. Tests therefore wait for the file or the panel instead of expecting either
 * right after the press. The capture and the leaderboard button are also checked separately.
 */
#include "platform/Button.h"
#include "platform/DataFolder.h"
#include "platform/ImageInfo.h"
#include "services/DesktopShareSheet.h"
#include "services/HeadlessClipboard.h"
#include "services/HeadlessScreenCapture.h"
#include "shell/ServiceButtons.h"
#include "shell/ShellFixture.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

class Share : public ::testing::Test {
protected:
    Share() {
        // A small scene with just the two service buttons, set 200 to either side of the centre so
        // that a click on one does not land on the other.
        s.f.t.scenes.Register("Result", [](World& w) {
            GameObject& canvas = w.CreateObject("Canvas");
            canvas.rect().StretchToParent();
            BuildShareButton(canvas).gameObject().rect().anchoredPosition = {200, 0};
            BuildLeaderboardButton(canvas).gameObject().rect().anchoredPosition = {-200, 0};
        });
        s.OpenTop();
        s.driver().LoadScene("Result");
        // The folder already ends in a separator, so the name is appended directly.
        path = s.f.t.folder + "image.png";
    }
    // A bare name without folder or extension; the file itself is "share/" plus this name plus
    // ".png".
    std::string ShownPicture() { return s.desktop->shareSheet().lastPicture(); }
    ShellFixture s;
    std::string path;
};

TEST_F(Share, CapturesTheScreenThenOpensTheSheetWithTheHashtag) {
    s.driver().Click("Canvas/ShareButton");
    EXPECT_EQ(s.driver().Find("PlatformOverlay/SharePanel"), nullptr); // the picture is not written yet
    ASSERT_TRUE(s.driver().WaitUntil([&] { return s.driver().IsVisible("PlatformOverlay/SharePanel"); }, 1));
    EXPECT_TRUE(FileExists(path));
    EXPECT_EQ(s.driver().TextOf("PlatformOverlay/SharePanel/Box/TextBox/Text"), "#ザルトゥーガ");
    EXPECT_EQ(s.driver().TextOf("PlatformOverlay/SharePanel/Box/Path"), path);

    s.driver().Click("PlatformOverlay/SharePanel/Box/CopyButton");
    EXPECT_EQ(s.desktop->clipboard().text(), "#ザルトゥーガ");
    s.driver().Click("PlatformOverlay/SharePanel/Box/FolderButton");
    // The fixture's spawner only records the command and reports success, so no file manager opens
    // during the test.
    ASSERT_EQ(s.spawned.size(), 1u);
    EXPECT_EQ(s.spawned[0].size(), 2u);
    EXPECT_EQ(s.spawned[0][0], "xdg-open");
    // The folder may be passed with or without its trailing slash; both forms must lead to the
    // same picture.
    EXPECT_TRUE(s.spawned[0][1] + "/image.png" == path || s.spawned[0][1] + "image.png" == path)
        << s.spawned[0][1];

    s.world().Find("SharePanel")->SendMessage("Back");
    s.driver().Frame();
    EXPECT_EQ(s.driver().Find("PlatformOverlay/SharePanel"), nullptr);
}

TEST_F(Share, ASecondShareDeletesTheFirstPictureBeforeCapturing) {
    s.driver().Click("Canvas/ShareButton");
    ASSERT_TRUE(s.driver().WaitUntil([&] { return FileExists(path); }, 1));
    // The file can exist before the panel has reacted to it. This frame lets the panel open, so
    // there is a picture name to read and a panel to close.
    s.driver().Frame();
    const std::string first = ShownPicture();
    s.world().Find("SharePanel")->SendMessage("Back");
    s.driver().Frame();

    // Pressed on the component itself, with no frame run before the check below, so only the press
    // can have removed the file.
    s.world().Find("ShareButton")->GetComponent<Button>()->Press();
    EXPECT_FALSE(FileExists(path)); // deleted at once, before the capture is even asked for
    ASSERT_TRUE(s.driver().WaitUntil([&] { return s.driver().IsVisible("PlatformOverlay/SharePanel"); }, 1));
    // Each share gets a new picture name, and the copy from the one before is removed, so copies
    // do not pile up in the share folder.
    EXPECT_NE(ShownPicture(), first);
    EXPECT_FALSE(FileExists(s.f.t.folder + "share/" + first + ".png"));
    EXPECT_TRUE(FileExists(s.f.t.folder + "share/" + ShownPicture() + ".png"));
}

TEST_F(Share, TheHeadlessCaptureWritesAValidPictureAFewFramesLater) {
    s.desktop->capture().CaptureScreenshot(path);
    // Pins the delay exactly: no file after kDelayFrames - 1 frames, and a complete one after the
    // next. A capture that wrote at once would hide callers that forget to wait.
    for (int i = 0; i < HeadlessScreenCapture::kDelayFrames - 1; ++i) {
        s.driver().Frame();
        EXPECT_FALSE(FileExists(path)) << i;
    }
    s.driver().Frame();
    const auto bytes = ReadFile(path);
    ASSERT_TRUE(bytes.has_value());
    // The first eight bytes are the PNG signature.
    EXPECT_EQ(bytes->substr(0, 8), "\x89PNG\r\n\x1a\n");
    const auto size = ReadPngSizeFromBytes(*bytes);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(*size, (std::pair<int, int>{108, 192}));
}

TEST_F(Share, TheLeaderboardButtonOpensTheBoard) {
    s.driver().Wait(1); // signed in
    s.driver().Click("Canvas/LeaderboardButton");
    EXPECT_TRUE(s.driver().IsVisible("PlatformOverlay/Leaderboard"));
}

} // namespace
} // namespace zt::test
