#include "battle/CardDrag.h"

#include "battle/AttackEffectScript.h"
#include "battle/BattleManager.h"
#include "platform/CanvasGroup.h"
#include "platform/LayoutElement.h"
#include "platform/LayoutGroup.h"
#include "platform/World.h"

namespace zt {

void CardDrag::Awake() {
    if (GameObject* c = world().Find("Canvas")) {
        canvas = c->ref();
    }
    battleManager_ = FindBattleManager(world());
}

void CardDrag::CatchHits(bool on) {
    auto* group = gameObject().GetComponent<CanvasGroup>();
    if (group == nullptr) {
        group = &gameObject().AddComponent<CanvasGroup>();
    }
    group->SetBlocksRaycasts(on);
}

void CardDrag::OnBeginDrag(PointerEventData&) {
    GameObject& card = gameObject();
    GameObject* from = card.parent();
    // A card lying on the field is resolving: picking it up could hide it from the effect that removes it.
    if (from == nullptr || !canvas || from->name() == "FieldCardArea") {
        return;
    }
    // A drawn card waits in the draw row for the collection to move it into the hand as one AP; lifted out
    // of the row it would escape the collection and leave its placeholder behind.
    if (battleManager_ && from == battleManager_->cardArea.Get() && !battleManager_->playerActionTurn) {
        return;
    }
    world().EnsureLayout();
    GameObject& spacer = from->CreateChild("Placeholder");
    auto& element = spacer.AddComponent<LayoutElement>();
    const Vec2 size = PreferredSizeOf(card);
    element.SetPreferredWidth(size.x);
    element.SetPreferredHeight(size.y);
    spacer.rect().sizeDelta = size;
    spacer.SetSiblingIndex(card.siblingIndex());
    placeholder = spacer.ref();
    parentToReturnTo = from->ref();
    card.SetParent(canvas.Get());
    card.SetAsLastSibling();
    CatchHits(false);
    dragging_ = true;
}

void CardDrag::OnDrag(PointerEventData& e) {
    if (!dragging_) {
        return;
    }
    RectTransform& r = gameObject().rect();
    r.anchoredPosition = r.anchoredPosition + e.delta;
}

void CardDrag::OnEndDrag(PointerEventData&) {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    GameObject* target = parentToReturnTo.Get();
    GameObject* spacer = placeholder.Get();
    if (target != nullptr) {
        const int index = (spacer != nullptr && spacer->parent() == target) ? spacer->siblingIndex() : -1;
        gameObject().SetParent(target, index);
    }
    CatchHits(true);
    if (spacer != nullptr) {
        world().Destroy(*spacer);
    }
    placeholder = nullptr;
    if (target != nullptr && target->name() == "FieldCardArea") {
        world().Destroy(*this); // a card on the field is never dragged again
    }
}

} // namespace zt
