#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "services/BoardListing.h"

#include <array>
#include <cstdint>

namespace zt {

class OnlineGameServices;
struct BoardAnswer;

// The online leaderboard over the game: one tab per board (全期間, 今週, 今日, 今日の挑戦), the top of the
// chosen board in a scrolling list with the player's own row marked and scrolled into view, where the player
// stands, and what went wrong when the board cannot be had. Closed by its button or by Escape (the phone's
// back button).
class OnlineBoardPanel : public Component {
public:
    static constexpr std::array<BoardPeriod, 4> kPeriods = {BoardPeriod::All, BoardPeriod::Week,
                                                            BoardPeriod::Day, BoardPeriod::Daily};

    OnlineGameServices* services = nullptr;
    std::array<Ref<Button>, 4> tabButtons; // in the order of kPeriods
    Ref<Text> statusText;                  // loading, offline, refused; hidden while the list shows
    Ref<Text> rankText;                    // "N人中 M位"
    Ref<Button> retryButton;
    Ref<ScrollRect> listView;
    Ref<GameObject> listContent;

    void Awake() override;
    void Start() override;

    void ShowTab(BoardPeriod period);
    void Retry() { ShowTab(period_); }
    void Close();
    BoardPeriod period() const { return period_; }

private:
    void Loading();
    void Answered(const BoardAnswer& answer);
    void ShowList(const BoardAnswer& answer);
    void ShowProblem(const std::string& text, bool canRetry);
    void ClearList();

    BoardPeriod period_ = BoardPeriod::All;
    std::uint64_t asked_ = 0; // answers to an earlier tab arrive late and are dropped
};

} // namespace zt
