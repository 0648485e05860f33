/*
 * Builds what the benchmarks run on: a game booted in a throwaway folder, an offscreen canvas, a
 * bare window and a crowded battle screen. A canvas or window is opened first and attached while
 * HeadlessGame is being constructed, between the boot and the first scene; OpenBusiestBattle then
 * drives that game to the screen to be timed. The Open functions report failure with a null
 * pointer and a reason, while the scratch folder and the battle setup throw. Much of the code is
 * about lifetimes: SDL objects, the game and its folder each have to go in a set order.
 */
#include "BenchSetup.h"

#include "app/Settings.h"
#include "battle/BattleManager.h"
#include "data/GameData.h"
#include "data/MonsterCard.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TextLayout.h"
#include "platform/TreeRenderer.h"
#include "platform/World.h"
#include "platform/sdl/FontFinder.h"
#include "platform/sdl/SdlFiles.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace zt::bench {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zartuga-bench-XXXXXX").string();
    // mkdtemp replaces the X's in this buffer, so from here on `pattern` holds the real folder
    // name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a scratch folder under " + pattern);
    }
    path_ = pattern + "/";
}

ScratchFolder::~ScratchFolder() {
    // With an error code, a failed removal is dropped instead of thrown out of a destructor; the
    // folder then stays behind.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// A null canvas turns into an empty function, which the other constructor tests before it attaches
// anything.
HeadlessGame::HeadlessGame(OffscreenCanvas* canvas, Mode mode)
    : HeadlessGame(canvas != nullptr ? std::function<void(World&, Resources&)>(
                                           [canvas](World& w, Resources& r) { canvas->Attach(w, r); })
                                     : nullptr,
                   mode) {}

HeadlessGame::HeadlessGame(const std::function<void(World&, Resources&)>& attach, Mode mode) {
    HostOptions options;
    options.cosmeticEffects = mode != Mode::kAutoplay;
    options.backgroundSaves = mode == Mode::kAutoplay;
    options.dataDir = folder_.path();
    options.seed = 1;
    options.date = LocalDate{2026, 12, 22};
    options.consoleLevel = LogLevel::Error;
    host_ = std::make_unique<GameHost>(options);
    World& world = host_->Boot();
    if (attach) {
        attach(world, host_->resources());
    }
    driver_ = std::make_unique<UiDriver>(world);
    driver_->LoadScene(host_->FirstScene());
}

// The driver works on the host's world, so it goes first. The folder is the first member declared
// and so is destroyed last, still there for the host's closing save.
HeadlessGame::~HeadlessGame() {
    driver_.reset();
    host_.reset(); // saves the profile into the folder before it goes
}

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::Open(const std::string& configuredFont, Log& log,
                                                       std::string& error) {
    Parts parts;
    parts.session = SdlSession::Start(0, error);
    if (!parts.session) {
        return nullptr;
    }
    // The callback answers whether this path gave a usable font. The reason a single candidate
    // failed is discarded; the caller hears only that none loaded.
    FirstJapaneseFont(configuredFont, [&parts](const std::string& path) {
        std::string why;
        parts.fonts = SdlFonts::Load(path, why);
        return parts.fonts != nullptr;
    });
    if (!parts.fonts) {
        error = "no Japanese font found (fonts-ipaexfont-gothic)";
        return nullptr;
    }
    // The software renderer draws straight into this surface's pixels, so the surface has to
    // outlive it.
    parts.picture.reset(SDL_CreateRGBSurfaceWithFormat(0, int(World::kCanvasWidth), int(World::kCanvasHeight),
                                                       32, kDrawingFormat));
    if (parts.picture) {
        parts.renderer.reset(SDL_CreateSoftwareRenderer(parts.picture.get()));
    }
    // Covers both failures, since without a surface the renderer was never created.
    if (!parts.renderer) {
        error = std::string("cannot draw offscreen: ") + SDL_GetError();
        return nullptr;
    }
    return std::make_unique<OffscreenCanvas>(std::move(parts), log);
}

// Members are initialised in the order the class declares them, so `renderer_` and `fonts_` are
// already filled when `text_` is built from them. Moving the fields would break this.
OffscreenCanvas::OffscreenCanvas(Parts parts, Log& log)
    : log_(log), session_(std::move(parts.session)), picture_(std::move(parts.picture)),
      renderer_(std::move(parts.renderer)), fonts_(std::move(parts.fonts)),
      text_(std::make_unique<SdlTextCache>(renderer_.get(), *fonts_)) {}

OffscreenCanvas::~OffscreenCanvas() {
    // Textures belong to the renderer, the renderer to the picture, and all of it to the session.
    retained_.reset();
    drawing_.reset();
    textures_.reset();
    text_.reset();
    renderer_.reset();
    // The fonts and then the session follow as members, in reverse order of declaration.
    picture_.reset();
}

void OffscreenCanvas::Attach(World& world, Resources& resources) {
    resources.SetFileReader(ReadFileWithSdl);
    // The world keeps this function and may outlive the canvas. The weak pointer lets it notice
    // that the fonts are gone and fall back to approximate widths.
    world.SetTextMeasure([fonts = std::weak_ptr<SdlFonts>(fonts_)](std::string_view text, float size) {
        const auto alive = fonts.lock();
        return alive ? alive->Measure(text, size) : ApproximateTextWidth(text, size);
    });
    // Any layout made so far used other text widths.
    world.MarkLayoutDirty();
    // On a second call the old renderers still refer to the old textures, so they are dropped
    // before `textures_` is replaced.
    retained_.reset();
    drawing_.reset();
    textures_ = std::make_unique<SdlTextures>(renderer_.get(), resources, log_);
    drawing_ = std::make_unique<SdlRenderer>(renderer_.get(), *textures_, *text_);
    retained_ = std::make_unique<SdlRetainedRenderer>(renderer_.get(), *drawing_);
}

// Needs an earlier Attach, which creates the renderers; before it `retained_` is null.
void OffscreenCanvas::Draw(World& world) {
    DrawWorld(world, *retained_);
    SDL_RenderFlush(renderer_.get());
}

void OffscreenCanvas::DrawAfresh(World& world) {
    DrawWorld(world, *drawing_);
    SDL_RenderFlush(renderer_.get());
}

bool HasDisplay() {
    // A variable that is set but empty counts as no display.
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

std::unique_ptr<EmptyWindow> EmptyWindow::Open(std::string& error) {
    auto session = SdlSession::Start(SDL_INIT_VIDEO | SDL_INIT_EVENTS, error);
    if (!session) {
        return nullptr;
    }
    const SdlOptions options = WindowOptionsFrom(Settings::Defaults(), false);
    // SDL reads this hint when a texture is created, so it is set before any exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    WindowPtr window(SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                      options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    RendererPtr renderer;
    if (window) {
        // If SDL_HINT_RENDER_VSYNC is set, it overrides the vsync flag given here; the window
        // benchmark turns vsync off that way.
        renderer.reset(
            SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!renderer) {
            renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        }
    }
    if (!renderer) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Drawing uses canvas coordinates whatever the window's real size; SDL scales the result.
    SDL_RenderSetLogicalSize(renderer.get(), int(World::kCanvasWidth), int(World::kCanvasHeight));
    return std::make_unique<EmptyWindow>(std::move(session), std::move(window), std::move(renderer));
}

EmptyWindow::EmptyWindow(std::shared_ptr<SdlSession> session, WindowPtr window, RendererPtr renderer)
    : session_(std::move(session)), window_(std::move(window)), renderer_(std::move(renderer)) {}

EmptyWindow::~EmptyWindow() {
    renderer_.reset(); // the renderer before its window, both before the session
    window_.reset();
}

GameObject& AddHandCard(BattleManager& bm, GameObject& parent, int index) {
    // The index wraps round the deck: with 12 cards, index 14 takes card 2. The deck must not be
    // empty, or the remainder divides by zero.
    MonsterCard& card = bm.battleDeck[std::size_t(index) % bm.battleDeck.size()];
    GameObject& clone = bm.MakeCardObject(card, parent);
    // The face as the draw gives it; the number is gone, as the collecting routine leaves hand cards.
    if (GameObject* number = clone.Find("Text")) {
        parent.world().Destroy(*number);
    }
    return clone;
}

BattleManager& OpenBusiestBattle(UiDriver& driver) {
    driver.LoadScene("Battle");
    GameObject& controller = driver.Require("Canvas/BattleManager");
    BattleManager& bm = *controller.GetComponent<BattleManager>();
    const bool drawReady = driver.WaitUntil(
        [&bm] {
            return bm.drawPanel && bm.drawPanel->activeInHierarchy() && bm.buttons[0] &&
                   bm.buttons[0]->interactable();
        },
        10);
    // The empty deck is ruled out here because AddHandCard takes a remainder by its size.
    if (!drawReady || bm.battleDeck.empty() || !bm.handArea) {
        throw std::runtime_error("the battle never reached its first draw");
    }
    // Starts at 1 because the row is taken to hold one card already: 29 more calls make 30.
    for (int i = 1; i < kDrawRowCards; ++i) {
        bm.CardDraw();
    }
    for (int i = 0; i < kHandCards; ++i) {
        AddHandCard(bm, *bm.handArea, i);
    }
    // Sorted once, after all the cards are in the hand.
    bm.HandSort(*bm.handArea);
    driver.Frame();
    driver.Wait(1.0); // the draw row's arrival animations settle
    return bm;
}

} // namespace zt::bench
