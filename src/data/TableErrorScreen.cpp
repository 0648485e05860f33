/*
 * Builds the notice shown when a table fails to load: a dark backdrop stretched over its parent,
 * with a title, the error's own description and a hint on what to do. The three texts are children
 * of the backdrop object, so they live and go with it.
 */
#include "data/TableErrorScreen.h"

#include "data/CsvReader.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace zt {

void ShowTableErrorScreen(World& world, const TableLoadError& error) {
    GameObject& screen = world.CreateObject("TableErrorScreen");
    screen.rect().StretchToParent();
    screen.AddComponent<Image>().SetColor(Color::Rgb(20, 16, 24)); // catches every press below it
    // Keeps the notice, with its children, in place when another scene is loaded.
    world.DontDestroyOnLoad(screen);

    GameObject& title = screen.CreateChild("Title");
    title.rect().anchoredPosition = {0, 300};
    title.rect().sizeDelta = {960, 140};
    auto& t = title.AddComponent<Text>("ゲームデータを読み込めませんでした", 56);
    t.SetColor(Color::Rgb(255, 120, 110));

    GameObject& detail = screen.CreateChild("Detail");
    detail.rect().anchoredPosition = {0, 40};
    detail.rect().sizeDelta = {940, 320};
    auto& d = detail.AddComponent<Text>(error.Describe(), 42);
    d.SetColor(Color::White());

    GameObject& hint = screen.CreateChild("Hint");
    hint.rect().anchoredPosition = {0, -260};
    hint.rect().sizeDelta = {940, 200};
    auto& h = hint.AddComponent<Text>("表のファイルを直すか、ゲームを入れ直してください。", 36);
    h.SetColor(Color::Rgb(200, 200, 210));
}

} // namespace zt
