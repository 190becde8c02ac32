#pragma once
// One move token as the score text writes it after "* ": "<player><letter><tile><tile>", e.g.
// "1G5p" (player 1 draws 5p), "3d東" (player 3 discards 東 from the hand), "2N" (player 2 pons
// the discard before it). Tile codes are two CP932 bytes each, kept as written. Every reader of
// moves (the replay's move list, the scores' riichi count, the statistics) reads tokens here.
#include <array>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zuvex::score {

enum class MoveAction {
    Draw,         // G: the player draws tile
    Discard,      // d: the player discards tile from the hand
    DiscardDrawn, // D: the player discards the tile just drawn (tsumogiri)
    Pon,          // N: the player pons the discard before it (short "1N" or long "1N5m5M")
    Chi,          // C: the player chis the discard before it with tile and tile2 from the hand
    Kan,          // K: a kan of tile; added, open or closed depends on the hand
    Riichi,       // R: the player declares riichi; the next discard lies sideways
    Win,          // A: the player wins (on the own draw or on the tile of the token before)
    End,          // E: the hand ends without a win ("0E")
    Other,        // any other letter, or a token too short to have one
};

struct MoveToken {
    int player = 0;     // the digit 1..4 of the first byte; 0 for any other first byte
    char letter = '\0'; // the action letter as written (second byte; '\0' when missing)
    MoveAction action = MoveAction::Other;
    // Bytes 3-4 and 5-6, each empty when the token is too short for it.
    std::string_view tile;
    std::string_view tile2;

    bool isDiscard() const {
        return action == MoveAction::Discard || action == MoveAction::DiscardDrawn;
    }
};

namespace detail {
// The action of each letter byte: a table rather than a switch, whose jump the letters of a move
// line (draw, discard, draw ...) keep mispredicting.
inline constexpr std::array<MoveAction, 256> kActionOfLetter = [] {
    std::array<MoveAction, 256> a{};
    a.fill(MoveAction::Other);
    a['G'] = MoveAction::Draw;
    a['d'] = MoveAction::Discard;
    a['D'] = MoveAction::DiscardDrawn;
    a['N'] = MoveAction::Pon;
    a['C'] = MoveAction::Chi;
    a['K'] = MoveAction::Kan;
    a['R'] = MoveAction::Riichi;
    a['A'] = MoveAction::Win;
    a['E'] = MoveAction::End;
    return a;
}();
} // namespace detail

// The fields of one token (views into it). Inline, like the splitter and the riichi rule: the
// statistics read every token of a file through them.
inline MoveToken readMoveToken(std::string_view token) {
    MoveToken t;
    t.player = (!token.empty() && token[0] >= '1' && token[0] <= '4') ? token[0] - '0' : 0;
    if (token.size() < 2)
        return t;
    t.letter = token[1];
    t.action = detail::kActionOfLetter[static_cast<unsigned char>(t.letter)];
    if (token.size() >= 4)
        t.tile = token.substr(2, 2);
    if (token.size() >= 6)
        t.tile2 = token.substr(4, 2);
    return t;
}

// Whether a token shows a win: a player's digit 1..4 and the letter A ("2A"), as readMoveToken
// reads it (player != 0, MoveAction::Win).
inline bool showsWin(std::string_view token) {
    return token.size() >= 2 && token[1] == 'A' && token[0] >= '1' && token[0] <= '4';
}

namespace detail {
// The blanks of a move line's text in order, found sixteen bytes at a time: a token is a few
// bytes, so a line's blanks come from a handful of steps rather than a test of every byte.
class MoveLineBlanks {
public:
    MoveLineBlanks(const char* begin, const char* end) : begin_(begin), at_(begin), end_(end) {
        mask_ = blanksAt();
    }

    // The next blank after the one returned before; end once there is none.
    const char* next() {
#if defined(__SSE2__)
        while (mask_ == 0) {
            at_ += 16;
            if (at_ >= end_)
                return end_;
            mask_ = blanksAt();
        }
        const char* blank = at_ + __builtin_ctz(mask_);
        mask_ &= mask_ - 1;
        return blank;
#else
        const char* blank = at_;
        while (blank < end_ && *blank != ' ')
            ++blank;
        at_ = blank + 1;
        return blank;
#endif
    }

private:
    // Bit i: byte at_ + i is a blank, for the bytes before end_ only.
    unsigned blanksAt() const {
#if defined(__SSE2__)
        const __m128i blanks = _mm_set1_epi8(' ');
        const auto left = static_cast<std::size_t>(end_ - at_);
        if (left >= 16)
            return static_cast<unsigned>(_mm_movemask_epi8(
                _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at_)), blanks)));
        if (end_ - begin_ >= 16) // the text's last sixteen bytes, less those already looked at
            return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(end_ - 16)), blanks))) >>
                   (16 - left);
        unsigned mask = 0;
        for (std::size_t i = 0; i < left; ++i)
            mask |= (at_[i] == ' ' ? 1u : 0u) << i;
        return mask;
#else
        return 0;
#endif
    }

    const char* begin_;
    const char* at_; // the step looked at
    const char* end_;
    unsigned mask_ = 0; // blanks of the step not yet returned
};
} // namespace detail

// Calls f(token) for each token of a move line's text (what follows its "* ") in order. Tokens
// are separated by single blanks (two blanks make an empty token), trailing blanks dropped.
// 0x20 is never the second byte of a character, so a byte search splits safely.
template <class F> void forEachMoveToken(std::string_view text, F&& f) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (end > p && end[-1] == ' ')
        --end;
    if (p == end)
        return;
    detail::MoveLineBlanks blanks(p, end);
    for (;;) {
        const char* q = blanks.next();
        f(std::string_view(p, static_cast<std::size_t>(q - p)));
        if (q == end)
            return;
        p = q + 1;
    }
}

// The player (1..4) whose discard a call (N, C or K) takes: the token before it is another
// player's discard (d or D) with its tile. 0 when it takes none (a K then is added or closed).
inline int discardTakenFrom(const MoveToken& call, const MoveToken& before) {
    const bool takes = before.player != 0 && before.player != call.player && before.isDiscard() &&
                       before.tile.size() == 2;
    return takes ? before.player : 0;
}

// Which players' riichi stood, fed the tokens of a hand in order. A riichi ("nR") stands once
// the player's next discard ("nd"/"nD") is not won on: the token right after that discard is not
// a win ("mA") by another player. A riichi without a discard after it does not stand; a hand that
// ends right after the discard (a draw) leaves it standing; a second riichi is judged again.
class RiichiStanding {
public:
    void next(const MoveToken& token) {
        const int p = token.letter != '\0' ? token.player : 0;
        if (discarded_ != 0) {
            if (p != 0 && p != discarded_ && token.action == MoveAction::Win)
                stood_[static_cast<std::size_t>(discarded_ - 1)] = false;
            discarded_ = 0;
        }
        if (p == 0)
            return;
        const auto n = static_cast<std::size_t>(p - 1);
        if (token.action == MoveAction::Riichi) {
            declared_[n] = true;
        } else if (declared_[n] && token.isDiscard()) {
            declared_[n] = false;
            stood_[n] = true;
            discarded_ = p;
        }
    }
    // Entry n-1 for player n.
    const std::array<bool, 4>& stood() const { return stood_; }
    // True while no riichi waits for its discard or for the token after it: only a riichi token
    // ("nR") can change anything then.
    bool idle() const {
        return discarded_ == 0 && !declared_[0] && !declared_[1] && !declared_[2] && !declared_[3];
    }

private:
    std::array<bool, 4> stood_{};
    std::array<bool, 4> declared_{}; // riichi said, its discard not yet made
    int discarded_ = 0;              // the player whose riichi discard was the token before
};

} // namespace zuvex::score
