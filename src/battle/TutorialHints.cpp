/*
 * Polls the battle canvas by object path and fills one shared bubble when something worth
 * explaining is on screen, then hides it on a countdown. Show marks a hint as used and starts the
 * countdown that Update runs down. BuildTutorialHints creates the holder with the component and
 * the bubble it drives.
 */
#include "battle/TutorialHints.h"

#include "platform/World.h"
#include "ui/Widgets.h"

namespace zt {

bool TutorialHints::Visible(const char* path) const {
    const GameObject* o = world().FindByPath(path);
    // A panel under a switched-off parent is not on screen, hence activeInHierarchy. An object
    // that does not exist counts as hidden.
    return o != nullptr && o->activeInHierarchy();
}

void TutorialHints::Show(Hint hint, const char* text) {
    // Without a bubble the hint is not marked, so it stays unused.
    if (shown_[hint] || !bubble) {
        return;
    }
    shown_[hint] = true;
    bubbleText->SetText(text);
    bubble->SetActive(true);
    bubble->SetAsLastSibling();
    hideIn_ = 6.0f;
}

void TutorialHints::Update(float dt) {
    if (bubble && bubble->activeSelf()) {
        hideIn_ -= dt;
        // Show set 6.0 and each frame takes dt off. The frame that hides the bubble returns as
        // well, so the next hint waits for a later frame.
        if (hideIn_ <= 0.0f) {
            bubble->SetActive(false);
        }
        return; // one hint at a time
    }
    if (Visible("Canvas/DrawPanel")) {
        Show(DrawChain, "山札からカードが出ます。次のカードの数字が大きいか小さいかを当てよう。当たる限り引き"
                        "続けられます。");
        if (Visible("Canvas/DrawPanel/ChainArea")) {
            Show(Guess, "外れるとチェインは終わり。引いたカードは外れた1枚も含めて全部手札になり、1枚につき1A"
                        "Pです。");
        }
    } else if (Visible("Canvas/ApArea")) {
        Show(Ap, "手札のカードをフィールドへドラッグするか、タップして「使う」でスキル発動。1枚につき1AP使い"
                 "ます。");
        Show(Holder,
             "右のホルダーにカードを1枚置いておけば次のターンに残せます。ホルダーから使うときはAP不要です。");
    }
    if (Visible("Canvas/ComboArea")) {
        Show(Combo, "同じターンに続けて使うほどコンボ倍率が上がります。強いカードは後半に使おう。");
    }
    if (Visible("Canvas/EnemyTurnText")) {
        Show(EnemyTurn,
             "敵の行動までのカウントが0になると攻撃してきます。防御値がダメージを先に受け止めます。");
    }
    if (Visible("Canvas/TmpRewardPanel")) {
        Show(Reward, "敵を倒すと報酬カードを1枚選べます。選んだカードはこのバトルのデッキとコレクションに加わ"
                     "ります。");
    }
}

void BuildTutorialHints(GameObject& canvas) {
    GameObject& holder = canvas.CreateChild("TutorialHints");
    holder.rect().StretchToParent();
    auto& hints = holder.AddComponent<TutorialHints>();
    GameObject& bubble =
        ui::Panel(holder, "Bubble", {0, 820}, {1020, 220}, Color::Rgb(250, 238, 200, 245), 30);
    bubble.GetComponent<Image>()->SetRaycastTarget(false);
    Text& text = ui::Label(bubble, "Text", "", 36, {0, 0}, {960, 200}, Color::Rgb(50, 36, 20));
    hints.bubble = bubble.ref();
    hints.bubbleText = text.RefAs<Text>();
    // Starts hidden, otherwise the first Update would run the countdown instead of looking at the
    // screen.
    bubble.SetActive(false);
}

} // namespace zt
