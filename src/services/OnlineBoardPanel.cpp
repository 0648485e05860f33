/*
 * Drives the online leaderboard: asks the service for a board and shows either its rows or a
 * message. ShowTab is the way in for the first tab, the tab buttons and retry; it puts up the
 * loading state and sends a numbered request. Answered takes the answer that still matches and
 * passes it to ShowList or ShowProblem. Widgets are reached through Refs and checked on each use,
 * so one that is gone is skipped.
 */
#include "services/OnlineBoardPanel.h"

#include "collection/SoundManager.h"
#include "platform/Clock.h"
#include "platform/World.h"
#include "services/OnlineBoardScreen.h"
#include "services/OnlineGameServices.h"

namespace zt {

namespace {

// With rank 7 among 120 players this gives "120人中 7位". A standing without a rank gives the count
// and says there is no record yet. An account without a standing, as when that second request
// failed, falls back to the listing's own count.
std::string RankLine(const BoardAnswer& answer, bool hasAccount) {
    if (answer.me && answer.me->rank) {
        return std::to_string(answer.me->players) + "人中 " + std::to_string(*answer.me->rank) + "位";
    }
    if (answer.me) {
        return std::to_string(answer.me->players) + "人が参加中・あなたの記録はまだありません";
    }
    return hasAccount ? std::to_string(answer.listing.players) + "人が参加中"
                      : "サインインしていないため、順位は表示されません";
}

// Answered sends only failures here, so Shown is listed just to complete the switch; it shares the
// connection text with Offline.
std::string ProblemText(const BoardAnswer& answer) {
    switch (answer.kind) {
    case BoardAnswer::Kind::Busy:
        return "サーバーが混み合っています。\nしばらくしてからもう一度お試しください。";
    case BoardAnswer::Kind::Refused:
        // The service's own word goes to the log; the player gets what to do about it.
        return answer.reason == "unauthorized"
                   ? "アカウントを確かめられませんでした。\nゲームを起動し直してください。"
                   : "ランキングを表示できませんでした。\nしばらくしてからもう一度お試しください。";
    case BoardAnswer::Kind::Offline:
    case BoardAnswer::Kind::Shown:
        break;
    }
    return "サーバーにつながりませんでした。\n通信できる場所で、もう一度お試しください。";
}

} // namespace

void OnlineBoardPanel::Awake() {
    Expose("Back", [this] { Close(); });
}

void OnlineBoardPanel::Start() {
    // The widgets and services must be set by now: without services, ShowTab stops at the loading
    // text.
    ShowTab(BoardPeriod::All);
}

void OnlineBoardPanel::ShowTab(BoardPeriod period) {
    // Stored before the request goes out, because Retry repeats this period and ShowList picks its
    // empty-board text by it.
    period_ = period;
    for (std::size_t i = 0; i < kPeriods.size(); ++i) {
        if (Button* tab = tabButtons[i].Get()) {
            MarkBoardTab(*tab, kPeriods[i] == period);
        }
    }
    Loading();
    if (services == nullptr) {
        return;
    }
    // Say Week is asked as 2 and Day as 3: when Week's answer comes in, 2 no longer equals asked_
    // and it is dropped. The Ref covers a panel closed in the meantime, where a captured this
    // would dangle.
    const std::uint64_t asked = ++asked_;
    const Ref<OnlineBoardPanel> self = RefAs<OnlineBoardPanel>();
    services->FetchBoard(period, world().clock().JapanToday(), [self, asked](const BoardAnswer& answer) {
        if (OnlineBoardPanel* panel = self.Get(); panel != nullptr && panel->asked_ == asked) {
            panel->Answered(answer);
        }
    });
}

void OnlineBoardPanel::Loading() {
    ClearList();
    // Emptied so that the rank from the previous board does not stand over the new one while it
    // loads.
    if (Text* rank = rankText.Get()) {
        rank->SetText("");
    }
    if (Text* status = statusText.Get()) {
        status->SetText("ランキングを読み込んでいます…");
        status->gameObject().SetActive(true);
    }
    if (Button* retry = retryButton.Get()) {
        retry->gameObject().SetActive(false);
    }
}

void OnlineBoardPanel::Answered(const BoardAnswer& answer) {
    if (answer.kind == BoardAnswer::Kind::Shown) {
        ShowList(answer);
    } else {
        ShowProblem(ProblemText(answer), true);
    }
}

// Leaves the rank line alone, since Loading has already emptied it for this request.
void OnlineBoardPanel::ShowProblem(const std::string& text, bool canRetry) {
    ClearList();
    if (Text* status = statusText.Get()) {
        status->SetText(text);
        status->gameObject().SetActive(true);
    }
    if (Button* retry = retryButton.Get()) {
        retry->gameObject().SetActive(canRetry);
    }
}

void OnlineBoardPanel::ShowList(const BoardAnswer& answer) {
    ClearList();
    GameObject* content = listContent.Get();
    if (content == nullptr) {
        return;
    }
    if (Text* rank = rankText.Get()) {
        rank->SetText(RankLine(answer, services != nullptr && services->hasAccount()));
    }
    if (Text* status = statusText.Get()) {
        status->SetText(period_ == BoardPeriod::Daily
                            ? "まだ記録がありません。\n今日の挑戦で最初の記録を作ろう。"
                            : "まだ記録がありません。\nランキングダンジョンで最初の記録を作ろう。");
        // The text is set either way but shows only when there would be no row at all: no records
        // and no rank of the player's own.
        status->gameObject().SetActive(answer.listing.records.empty() && !(answer.me && answer.me->rank));
    }
    const std::optional<std::int64_t> myRank = answer.me ? answer.me->rank : std::nullopt;
    GameObject* mine = nullptr;
    std::size_t index = 0;
    for (const BoardRecord& record : answer.listing.records) {
        const bool isMine = myRank && record.rank == *myRank;
        GameObject& row = AddOnlineBoardRow(*content, index++, record, isMine);
        mine = isMine ? &row : mine;
    }
    // Below the top: the player's own row still shows, after the list.
    if (mine == nullptr && myRank && services != nullptr) {
        // With a rank of 120 and a listing that ends at 50, no row above matched. The loop has
        // left index at the number of listed rows, so this row's name follows on from theirs.
        const BoardRecord own{*myRank, services->playerName(), answer.me->floor, false};
        mine = &AddOnlineBoardRow(*content, index, own, true);
    }
    if (ScrollRect* scroll = listView.Get()) {
        // Resets the position left over from the previous tab; the player's row, if there is one,
        // then decides where the list stands.
        scroll->SetNormalizedPosition(0);
        if (mine != nullptr) {
            scroll->ScrollIntoView(*mine);
        }
    }
}

// The old rows leave the layout at once (hidden and renamed) and the tree at the end of the frame.
void OnlineBoardPanel::ClearList() {
    GameObject* content = listContent.Get();
    if (content == nullptr) {
        return;
    }
    for (const auto& child : content->children()) {
        // Rows hidden by an earlier call stay children until the frame ends. Skipping them keeps a
        // second call in the same frame from destroying them twice.
        if (child->activeSelf()) {
            child->SetActive(false);
            child->SetName("RowGone");
            world().Destroy(*child);
        }
    }
}

void OnlineBoardPanel::Close() {
    if (SoundManager::instanceSM) {
        SoundManager::instanceSM->Cancel();
    }
    // An answer still on its way then finds its Ref empty and does nothing.
    world().Destroy(gameObject());
}

} // namespace zt
