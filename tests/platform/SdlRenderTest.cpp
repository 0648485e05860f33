#include "app/GameHost.h"
#include "platform/Image.h"
#include "platform/Mask.h"
#include "platform/Polyline.h"
#include "platform/ScratchFolder.h"
#include "platform/headless/SimulatedClock.h"
#include "platform/sdl/SdlGame.h"
#include "support/OffscreenGame.h"
#include "support/TestHost.h"

#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace zt {
namespace {

// A PNG read back as bytes R, G, B, A; rows counted from the top as in the file.
class Picture {
public:
    explicit Picture(const std::string& path) {
        const SurfacePtr loaded(IMG_Load(path.c_str()));
        if (loaded) {
            pixels_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        }
    }
    bool ok() const { return pixels_ != nullptr; }
    int width() const { return pixels_->w; }
    int height() const { return pixels_->h; }
    SDL_Color At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(pixels_->pixels) + y * pixels_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The pixel under a canvas point (y up).
    SDL_Color AtCanvas(Vec2 p) const { return At(int(p.x), height() - 1 - int(p.y)); }

private:
    SurfacePtr pixels_;
};

bool Near(SDL_Color c, int r, int g, int b, int tolerance = 10) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

class SdlRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    void SetUp() override { ASSERT_EQ(game_.Open(test::TestHostOptions(folder_ / "data")), ""); }

    World& world() { return game_.host->world(); }
    std::string Shoot(const std::string& name) {
        const std::string path = folder_ / (name + ".png");
        EXPECT_TRUE(dynamic_cast<SdlGame&>(*game_.platform).WriteCanvas(world(), path));
        return path;
    }

    ScratchFolder folder_;
    test::OffscreenGame game_;
};

TEST_F(SdlRender, DemoScreenShowsItsTitleAndButton) {
    world().LoadSceneNow("Demo");
    SimulatedClock(world()).Advance(2.5);
    const Picture shot(Shoot("Demo"));
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(shot.width(), 1080);
    ASSERT_EQ(shot.height(), 1920);

    std::set<Uint32> colors;
    for (int y = 0; y < shot.height(); y += 3) {
        for (int x = 0; x < shot.width(); x += 3) {
            const SDL_Color c = shot.At(x, y);
            colors.insert(Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b);
        }
    }
    EXPECT_GT(colors.size(), 200u); // smooth text and corners, not a few flat fills

    const Rect title = world().FindByPath("Canvas/Title")->CanvasBounds();
    int ink = 0;
    for (float y = title.y; y < title.Top(); y += 1.0f) {
        for (float x = title.x; x < title.Right(); x += 1.0f) {
            ink += Near(shot.AtCanvas({x, y}), 250, 246, 235) ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 2000); // about a tenth of a 72-pixel line of glyphs

    // Around the centre, clear of the label's glyphs.
    const Rect button = world().FindByPath("Canvas/Button")->CanvasBounds();
    const Vec2 c = button.Center();
    for (const Vec2 offset : {Vec2{-0.4f * button.w, 0}, Vec2{0.4f * button.w, 0}, Vec2{0, 0.4f * button.h},
                              Vec2{0, -0.4f * button.h}}) {
        EXPECT_TRUE(Near(shot.AtCanvas(c + offset), 230, 160, 40)) << offset.x << "," << offset.y;
    }
}

GameObject& Fill(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject& o = parent.CreateChild(name);
    o.rect().anchoredPosition = position;
    o.rect().sizeDelta = size;
    o.AddComponent<Image>().SetColor(Color::White());
    return o;
}

TEST_F(SdlRender, TurnsCounterClockwiseAndClipsToMasks) {
    GameObject& canvas = world().CreateObject("Canvas");
    canvas.rect().StretchToParent();
    Fill(canvas, "Bar", {-270, 480}, {400, 40}).rect().rotation = 45; // lower left to upper right
    GameObject& window = Fill(canvas, "Window", {270, 480}, {100, 100});
    window.GetComponent<Image>()->SetColor(Color::Clear());
    window.AddComponent<Mask>();
    Fill(window, "Inside", {0, 0}, {300, 300});
    GameObject& shut = Fill(canvas, "Shut", {0, -480}, {0, 0});
    shut.AddComponent<Mask>();
    Fill(shut, "Hidden", {0, 0}, {300, 300}); // an empty mask shows nothing, not everything

    const Picture shot(Shoot("Shapes"));
    ASSERT_TRUE(shot.ok());
    const Vec2 bar{270, 1440};
    EXPECT_TRUE(Near(shot.AtCanvas(bar + Vec2{100, 100}), 255, 255, 255));
    EXPECT_TRUE(Near(shot.AtCanvas(bar + Vec2{-100, -100}), 255, 255, 255));
    EXPECT_TRUE(Near(shot.AtCanvas(bar + Vec2{100, -100}), 0, 0, 0));
    const Vec2 masked{810, 1440};
    EXPECT_TRUE(Near(shot.AtCanvas(masked + Vec2{40, 40}), 255, 255, 255));
    EXPECT_TRUE(Near(shot.AtCanvas(masked + Vec2{60, 0}), 0, 0, 0));
    EXPECT_TRUE(Near(shot.AtCanvas(masked + Vec2{0, -60}), 0, 0, 0));
    EXPECT_TRUE(Near(shot.AtCanvas({540, 480}), 0, 0, 0));
}

// Strokes go through their points in fractions of the object's rectangle, as thick as asked, and leave the
// rest of the rectangle alone; a dot sits on every point.
TEST_F(SdlRender, AStrokeIsDrawnThroughItsPointsWithItsThicknessAndDots) {
    GameObject& canvas = world().CreateObject("Canvas");
    canvas.rect().StretchToParent();
    GameObject& plot = canvas.CreateChild("Plot");
    plot.rect().anchoredPosition = {0, 0};
    plot.rect().sizeDelta = {800, 400};
    auto& line = plot.AddComponent<Polyline>();
    line.SetPoints({{0, 0}, {0.5f, 1}, {1, 0}}); // a tent from the lower corners to the top middle
    line.SetThickness(12);
    line.SetDotSize(40);
    line.SetColor(Color::White());
    GameObject& flat = canvas.CreateChild("Flat");
    flat.rect().anchoredPosition = {0, -600};
    flat.rect().sizeDelta = {600, 100};
    auto& guide = flat.AddComponent<Polyline>();
    guide.SetPoints({{0, 0.5f}, {1, 0.5f}});
    guide.SetThickness(6);
    guide.SetColor(Color::Red());

    const Picture shot(Shoot("Strokes"));
    ASSERT_TRUE(shot.ok());
    const Vec2 low{140, 760};   // the plot's lower left corner on the canvas
    const Vec2 peak{540, 1160}; // its top middle
    const Vec2 mid = (low + peak) * 0.5f;
    EXPECT_TRUE(Near(shot.AtCanvas(mid), 255, 255, 255));
    EXPECT_TRUE(Near(shot.AtCanvas(mid + Vec2{3, -3}), 255, 255, 255));  // within half the thickness
    EXPECT_TRUE(Near(shot.AtCanvas(mid + Vec2{12, -12}), 0, 0, 0));      // beyond it
    EXPECT_TRUE(Near(shot.AtCanvas({540, 960}), 0, 0, 0));               // under the tent
    EXPECT_TRUE(Near(shot.AtCanvas(peak + Vec2{0, 15}), 255, 255, 255)); // the dot rounds the peak
    EXPECT_TRUE(Near(shot.AtCanvas({810, 360}), 255, 0, 0));
    EXPECT_TRUE(Near(shot.AtCanvas({810, 370}), 0, 0, 0));
    EXPECT_TRUE(Near(shot.AtCanvas({230, 360}), 0, 0, 0)); // square ends, no further than the points
}

// A background over the whole canvas stands in for clearing it; whatever the last frame left must never show
// through a translucent one, and an opaque one must cover it all.
TEST_F(SdlRender, AFullCanvasBackgroundCoversTheLastFrame) {
    struct Row {
        const char* background;
        Color color;
        int r, g, b;
    };
    const Row rows[] = {
        {"opaque", Color::Rgb(0, 0, 200), 0, 0, 200},
        {"translucent", Color::Rgb(0, 0, 200).WithAlpha(0.5f), 0, 0, 100},
    };
    for (const Row& row : rows) {
        GameObject& canvas = world().CreateObject("Canvas");
        canvas.rect().StretchToParent();
        canvas.AddComponent<Image>().SetColor(Color::White());
        GameObject& box = Fill(canvas, "Box", {0, 0}, {300, 300});
        box.GetComponent<Image>()->SetColor(Color::Rgb(200, 0, 0));
        ASSERT_TRUE(Picture(Shoot("Before")).ok());
        box.SetActive(false);
        canvas.GetComponent<Image>()->SetColor(row.color);
        const Picture shot(Shoot("After"));
        ASSERT_TRUE(shot.ok());
        EXPECT_TRUE(Near(shot.AtCanvas({540, 960}), row.r, row.g, row.b, 3)) << row.background;
        EXPECT_TRUE(Near(shot.AtCanvas({10, 10}), row.r, row.g, row.b, 3)) << row.background;
        world().Destroy(canvas);
        SimulatedClock(world()).Advance(0.1);
    }
}

// A picture drawn at one size frame after frame is copied from a copy made at that size: it must look as the
// picture shrunk on every frame did, and making the copy halfway through a frame must not lose the mask. SDL
// shrinks a masked picture by its visible part, sampling a little differently, so there most pixels agree.
TEST_F(SdlRender, APictureCopiedAtItsDrawnSizeLooksAsWhenShrunkEachFrame) {
    struct Row {
        float windowHeight;
        float pictureSize; // a size of its own each, so each makes its copy
        bool exact;
    };
    const Row rows[] = {{170, 170, true}, {100, 160, false}};
    for (const Row& row : rows) {
        GameObject& canvas = world().CreateObject("Canvas");
        canvas.rect().StretchToParent();
        GameObject& window = Fill(canvas, "Window", {0, 0}, {170, row.windowHeight});
        window.GetComponent<Image>()->SetColor(Color::Clear());
        window.AddComponent<Mask>();
        GameObject& monster = window.CreateChild("Monster");
        monster.rect().sizeDelta = {row.pictureSize, row.pictureSize};
        monster.AddComponent<Image>("Monster/1");
        GameObject& blink = Fill(canvas, "Blink", {-400, 800}, {20, 20}); // every frame differs from the last
        std::vector<Picture> shots;
        for (int i = 0; i < 3; ++i) { // shrunk, copy made on the second, copied
            blink.GetComponent<Image>()->SetColor(i % 2 == 0 ? Color::White() : Color::Rgb(0, 200, 0));
            shots.emplace_back(Shoot("Frame" + std::to_string(i)));
            ASSERT_TRUE(shots.back().ok());
        }
        const Vec2 centre{540, 960};
        const int half = int(row.windowHeight) / 2 - 1;
        int worst = 0;
        int off = 0;
        for (int y = -half; y <= half; ++y) {
            for (int x = -84; x <= 84; ++x) {
                const SDL_Color a = shots[0].AtCanvas(centre + Vec2{float(x), float(y)});
                for (std::size_t i = 1; i < shots.size(); ++i) {
                    const SDL_Color b = shots[i].AtCanvas(centre + Vec2{float(x), float(y)});
                    const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                    worst = std::max(worst, d);
                    off += d > 8 ? 1 : 0;
                }
            }
        }
        if (row.exact) {
            EXPECT_EQ(worst, 0);
        } else {
            EXPECT_LT(off, 170 * 100 * 2 / 10); // under a tenth of the pixels of the two later frames
            for (std::size_t i = 0; i < shots.size(); ++i) { // above and below the mask: nothing
                int outside = 0;
                for (int y = half + 2; y <= 84; ++y) {
                    for (int x = -84; x <= 84; x += 2) {
                        for (const float side : {1.0f, -1.0f}) {
                            outside +=
                                Near(shots[i].AtCanvas(centre + Vec2{float(x), side * float(y)}), 0, 0, 0, 0)
                                    ? 0
                                    : 1;
                        }
                    }
                }
                EXPECT_EQ(outside, 0) << i;
            }
        }
        world().Destroy(canvas);
        SimulatedClock(world()).Advance(0.1);
    }
}

// A full-screen dim over a full-screen picture is drawn as one picture with the dim baked in once the pair
// repeats: the same pixels as drawing both, and a dim that changes shows at once.
TEST_F(SdlRender, ADimBakedIntoTheBackgroundLooksAsDrawnOverIt) {
    GameObject& canvas = world().CreateObject("Canvas");
    canvas.rect().StretchToParent();
    GameObject& map = canvas.CreateChild("Map");
    map.rect().StretchToParent();
    map.AddComponent<Image>("Map/0");
    GameObject& dim = canvas.CreateChild("Dim");
    dim.rect().StretchToParent();
    Image& shade = dim.AddComponent<Image>();
    GameObject& blink = Fill(canvas, "Blink", {-400, 800}, {20, 20}); // every frame differs from the last
    const float dims[] = {0.35f, 0.35f, 0.35f, 0.6f, 0.6f};
    std::vector<Picture> shots;
    for (std::size_t i = 0; i < std::size(dims); ++i) {
        shade.SetColor(Color{0.05f, 0.04f, 0.1f, dims[i]});
        blink.GetComponent<Image>()->SetColor(i % 2 == 0 ? Color::White() : Color::Rgb(0, 200, 0));
        shots.emplace_back(Shoot("Frame" + std::to_string(i)));
        ASSERT_TRUE(shots.back().ok());
    }
    // Alike and unlike frames, compared on a grid clear of the blinking square.
    const auto differences = [&](std::size_t a, std::size_t b) {
        int n = 0;
        for (int y = 0; y < 1700; y += 7) {
            for (int x = 0; x < 1080; x += 7) {
                const SDL_Color p = shots[a].At(x, y + 200);
                const SDL_Color q = shots[b].At(x, y + 200);
                n += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_EQ(differences(0, 1), 0);
    EXPECT_EQ(differences(0, 2), 0);
    EXPECT_GT(differences(2, 3), 1000); // the darker dim, not the baked lighter one
    EXPECT_EQ(differences(3, 4), 0);
}

// A card dragged over a still screen is drawn over a kept picture of what lies under it; the frame must look
// exactly as the same frame drawn whole (a repeated frame is drawn whole into the kept picture).
TEST_F(SdlRender, ACardMovedOverAStillScreenLooksAsTheWholeFrameDrawn) {
    GameObject& canvas = world().CreateObject("Canvas");
    canvas.rect().StretchToParent();
    GameObject& map = canvas.CreateChild("Map");
    map.rect().StretchToParent();
    map.AddComponent<Image>("Map/0");
    for (int i = 0; i < 5; ++i) {
        Fill(canvas, "Panel" + std::to_string(i), {-300 + 150 * float(i), -200}, {300, 500})
            .GetComponent<Image>()
            ->SetColor(Color{0.2f * float(i), 0.5f, 0.8f, 0.6f});
    }
    GameObject& card = canvas.CreateChild("Card");
    card.rect().sizeDelta = {220, 300};
    card.AddComponent<Image>("Monster/1");
    for (int step = 0; step < 4; ++step) {
        card.rect().anchoredPosition = {-350 + 230 * float(step), -150 + 40 * float(step)};
        const Picture moved(Shoot("Moved" + std::to_string(step)));
        const Picture whole(Shoot("Whole" + std::to_string(step)));
        ASSERT_TRUE(moved.ok() && whole.ok());
        int differences = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                const SDL_Color p = moved.At(x, y);
                const SDL_Color q = whole.At(x, y);
                differences += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
            }
        }
        EXPECT_EQ(differences, 0) << "step " << step;
    }
}

// A phone taller than 9:16 is pictured at its own shape, the screen's background reaching every edge; the
// same screen back on 9:16 comes out as it did before, kept pictures of the other shape notwithstanding.
TEST_F(SdlRender, AScreenOfAnotherShapeIsDrawnAtItsLayoutSizeToEveryEdge) {
    world().LoadSceneNow("Demo");
    SimulatedClock(world()).Advance(2.5);
    const Picture before(Shoot("Before"));
    world().SetScreen(ShapeForWindow(390, 844));
    Shoot("Repeated"); // a frame that repeats is kept as a picture of this shape
    const Picture tall(Shoot("Tall"));
    ASSERT_TRUE(tall.ok());
    ASSERT_EQ(tall.width(), 1080);
    ASSERT_EQ(tall.height(), 2337);
    for (const Vec2 corner : {Vec2{2, 2}, Vec2{1077, 2}, Vec2{2, 2334}, Vec2{1077, 2334}}) {
        EXPECT_TRUE(Near(tall.AtCanvas(corner), 24, 26, 38, 3)) << corner.x << "," << corner.y;
    }
    world().SetScreen(ScreenShape{});
    const Picture after(Shoot("After"));
    ASSERT_TRUE(before.ok() && after.ok());
    ASSERT_EQ(after.height(), 1920);
    int differing = 0;
    for (int y = 0; y < after.height(); y += 2) {
        for (int x = 0; x < after.width(); x += 2) {
            differing +=
                Near(before.At(x, y), after.At(x, y).r, after.At(x, y).g, after.At(x, y).b, 0) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
}

// A phone on its side: the 9:16 column in the middle, a backdrop of its own beside it and the hint to turn
// the phone, no black bars.
TEST_F(SdlRender, TurnedOnItsSideTheColumnStandsCentredOnABackdropThatAsksToTurnThePhone) {
    world().LoadSceneNow("Demo");
    SimulatedClock(world()).Advance(2.5);
    const ScreenShape side = ShapeForWindow(844, 390);
    world().SetScreen(side);
    const Picture shot(Shoot("Side"));
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(shot.width(), int(side.size.x));
    ASSERT_EQ(shot.height(), 1920);
    EXPECT_TRUE(Near(shot.AtCanvas({20, 20}), 12, 10, 20, 3));
    EXPECT_TRUE(Near(shot.AtCanvas({side.size.x - 20, 1900}), 12, 10, 20, 3));
    EXPECT_TRUE(Near(shot.AtCanvas({side.column.x + 4, 20}), 24, 26, 38, 3)); // the screen's own background
    // The hint's light letters on each side.
    for (const float left : {0.0f, side.column.Right()}) {
        int light = 0;
        for (int y = 800; y < 1000; y += 2) {
            for (int x = int(left); x < int(left + side.column.x); x += 2) {
                const SDL_Color c = shot.AtCanvas({float(x), float(y)});
                light += c.r > 200 && c.g > 200 ? 1 : 0;
            }
        }
        EXPECT_GT(light, 200) << left;
    }
}

} // namespace
} // namespace zt
