/*
 * Turns the outcome line of a won hand into fu, han, limit and yaku, and these into payments and
 * display text. readWinText cuts the line after the first word holding ロン or ツモ: the words up to
 * there give the points, the rest are matched as yaku against fixed tables. paymentOf and
 * pointText both ask limitOf for the limit, so the name shown and the amounts agree when the
 * payment was made from the same win. Nothing here reports failure: a word that matches no table
 * is kept as an unknown yaku, and a missing number leaves fu at 0 or han at -1.
 */
#include "export/WinText.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace zuvex::exporter {

namespace {

// One row per written spelling, so several rows may share a format name. Rows are compared with
// the whole name, which makes their order irrelevant as long as no spelling appears twice.
struct YakuName {
    std::string_view written; // a name either writer uses
    std::string_view name;    // the format's
    int closed = 0, open = 0; // standard han; yakuman: 13
    bool yakuman = false;
};

// Every yaku name the writers use, with the format's name and standard han (closed, open; 0
// open for the yaku a hand with calls cannot have). docs/tenhou-json.md holds the same table.
constexpr YakuName kYaku[] = {
    {"立直", "立直", 1, 0},
    {"リーチ", "立直", 1, 0},
    {"両立直", "両立直", 2, 0},
    {"ダブルリーチ", "両立直", 2, 0},
    {"ダブル立直", "両立直", 2, 0},
    {"一発", "一発", 1, 0},
    {"門前清自摸和", "門前清自摸和", 1, 0},
    {"門前清模和", "門前清自摸和", 1, 0},
    {"門前清摸和", "門前清自摸和", 1, 0},
    {"ツモ", "門前清自摸和", 1, 0},
    {"断幺九", "断幺九", 1, 1},
    {"断ヤオ", "断幺九", 1, 1},
    {"断么九", "断幺九", 1, 1},
    {"タンヤオ", "断幺九", 1, 1},
    {"平和", "平和", 1, 0},
    {"一盃口", "一盃口", 1, 0},
    {"二盃口", "二盃口", 3, 0},
    {"混全帯幺九", "混全帯幺九", 2, 1},
    {"混全帯么九", "混全帯幺九", 2, 1},
    {"チャンタ", "混全帯幺九", 2, 1},
    {"純全帯幺九", "純全帯幺九", 3, 2},
    {"純全帯么九", "純全帯幺九", 3, 2},
    {"純チャン", "純全帯幺九", 3, 2},
    {"一気通貫", "一気通貫", 2, 1},
    {"一通", "一気通貫", 2, 1},
    {"三色同順", "三色同順", 2, 1},
    {"三色", "三色同順", 2, 1},
    {"三色同刻", "三色同刻", 2, 2},
    {"対々和", "対々和", 2, 2},
    {"対対和", "対々和", 2, 2},
    {"トイトイ", "対々和", 2, 2},
    {"三暗刻", "三暗刻", 2, 2},
    {"三槓子", "三槓子", 2, 2},
    {"小三元", "小三元", 2, 2},
    {"混老頭", "混老頭", 2, 2},
    {"七対子", "七対子", 2, 0},
    {"混一色", "混一色", 3, 2},
    {"清一色", "清一色", 6, 5},
    {"海底摸月", "海底摸月", 1, 1},
    {"海底撈月", "海底摸月", 1, 1},
    {"河底撈魚", "河底撈魚", 1, 1},
    {"嶺上開花", "嶺上開花", 1, 1},
    {"槍槓", "槍槓", 1, 1},
    {"国士無双", "国士無双", 13, 0, true},
    {"国士無双１３面", "国士無双１３面", 13, 0, true},
    {"四暗刻", "四暗刻", 13, 0, true},
    {"四暗刻単騎", "四暗刻単騎", 13, 0, true},
    {"大三元", "大三元", 13, 13, true},
    {"小四喜", "小四喜", 13, 13, true},
    {"大四喜", "大四喜", 13, 13, true},
    {"字一色", "字一色", 13, 13, true},
    {"緑一色", "緑一色", 13, 13, true},
    {"清老頭", "清老頭", 13, 13, true},
    {"九蓮宝燈", "九蓮宝燈", 13, 0, true},
    {"純正九蓮宝燈", "純正九蓮宝燈", 13, 0, true},
    {"四槓子", "四槓子", 13, 13, true},
    {"天和", "天和", 13, 0, true},
    {"地和", "地和", 13, 0, true},
};

// Words that name the dora counted, their han being the count after them.
constexpr std::pair<std::string_view, std::string_view> kDoraWords[] = {
    {"赤ドラ", "赤ドラ"}, {"裏ドラ", "裏ドラ"}, {"ドラ", "ドラ"},
    {"ﾄﾞﾗ", "ドラ"},      {"赤ﾄﾞﾗ", "赤ドラ"},  {"裏ﾄﾞﾗ", "裏ドラ"},
};

// Indexed by a wind number from 0 (東) to 3 (北).
constexpr std::string_view kWinds[] = {"東", "南", "西", "北"};

// Splits at ASCII blanks, and a run of blanks yields no empty words. The words are views into s,
// so they are good only while the caller's text lives.
void wordsOf(std::string_view s, std::vector<std::string_view>& out) {
    out.clear();
    while (!s.empty()) {
        const std::size_t b = s.find(' ');
        if (b != 0)
            out.push_back(s.substr(0, b));
        if (b == std::string_view::npos)
            break;
        s.remove_prefix(b + 1);
    }
}

bool holds(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

// The number written before a marker ("30" of "30符", "二" of "二翻"): ASCII digits or kanji
// numerals up to 十三; nullopt where there is none.
std::optional<int> numberBefore(std::string_view s, std::string_view marker) {
    // Only the first occurrence of the marker is looked at.
    const std::size_t at = s.find(marker);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::size_t i = at;
    while (i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9')
        --i;
    if (i < at) {
        int n = 0;
        // The bound stops a long run of digits before n can overflow an int.
        for (std::size_t k = i; k < at && n < 100000; ++k)
            n = n * 10 + (s[k] - '0');
        return n;
    }
    static constexpr std::string_view kDigits[] = {"一", "二", "三", "四", "五",
                                                   "六", "七", "八", "九", "十"};
    // Kanji numerals are three bytes each in UTF-8: read back up to two of them.
    int value = 0, digits = 0, tens = 0;
    // Reads from the marker backwards: for "十二翻" it meets 二 (value 2), then 十 (tens 10), and
    // returns 12. A character that is no numeral ends the number.
    for (std::size_t k = at; k >= 3 && digits < 2; k -= 3) {
        const std::string_view c = s.substr(k - 3, 3);
        const auto d = std::find(std::begin(kDigits), std::end(kDigits), c);
        if (d == std::end(kDigits))
            break;
        const int v = static_cast<int>(d - std::begin(kDigits)) + 1;
        if (v == 10)
            tens = 10;
        else if (tens == 0 && digits == 0)
            value = v;
        else
            break;
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return value + tens;
}

// Rounds up to a full hundred: 7680 becomes 7700, while 7700 stays. Points must not be negative.
constexpr std::int64_t roundUp(std::int64_t points) {
    return (points + 99) / 100 * 100;
}

// The limit a win reaches: the one written, else the one its han and fu reach.
Limit limitOf(const WinText& win) {
    // A written limit wins over the count. Without one, both han and fu are needed to work it out,
    // so a win lacking either stays at None.
    if (win.limit != Limit::None || win.han < 0 || win.fu <= 0)
        return win.limit;
    if (win.han >= 13)
        return Limit::Yakuman;
    if (win.han >= 11)
        return Limit::Sanbaiman;
    if (win.han >= 8)
        return Limit::Baiman;
    if (win.han >= 6)
        return Limit::Haneman;
    // Five han returns before the shift is evaluated, so it never exceeds six places. At 4 han, 30
    // fu gives 1920 and stays below the limit, while 40 fu gives 2560 and is a mangan.
    if (win.han >= 5 || (static_cast<std::int64_t>(win.fu) << (win.han + 2)) > 2000)
        return Limit::Mangan;
    return Limit::None;
}

} // namespace

WinText readWinText(std::string_view outcomeUtf8, const WinContext& context) {
    WinText win;
    readWinText(outcomeUtf8, context, win);
    return win;
}

void readWinText(std::string_view outcomeUtf8, const WinContext& context, WinText& win) {
    // The caller may pass a win it has used before, so the old values must go first. Han starts at
    // -1 because 0 is a count, whereas fu of 0 means none was read.
    win.fu = 0;
    win.han = -1;
    win.limit = Limit::None;
    win.tsumo = false;
    win.yaku.clear();
    // The words and the texts put together from them fill the same strings win after win.
    thread_local std::vector<std::string_view> words;
    thread_local std::vector<std::size_t> unknown;
    thread_local std::string points, word;
    wordsOf(outcomeUtf8, words);
    // The search stops at the first match because ツモ is also a yaku name and may come again later.
    // With no match pointWords stays 0 and every word is read as a yaku.
    std::size_t pointWords = 0;
    for (std::size_t i = 0; i < words.size() && pointWords == 0; ++i)
        if (holds(words[i], "ロン") || holds(words[i], "ツモ"))
            pointWords = i + 1;
    points.clear();
    // Joined without blanks, so that a number and its marker are found even where the text
    // separates them.
    for (std::size_t i = 0; i < pointWords; ++i)
        points += words[i];
    win.tsumo = holds(points, "ツモ");
    win.fu = numberBefore(points, "符").value_or(0);
    win.han = numberBefore(points, "飜").value_or(numberBefore(points, "翻").value_or(-1));
    // 三倍満 contains 倍満, so it has to be tested first or a sanbaiman would be read as a baiman.
    if (holds(points, "役満"))
        win.limit = Limit::Yakuman;
    else if (holds(points, "三倍満"))
        win.limit = Limit::Sanbaiman;
    else if (holds(points, "倍満"))
        win.limit = Limit::Baiman;
    else if (holds(points, "跳満") || holds(points, "ハネ満"))
        win.limit = Limit::Haneman;
    else if (holds(points, "満貫"))
        win.limit = Limit::Mangan;

    int knownHan = 0;
    unknown.clear();
    for (std::size_t i = pointWords; i < words.size(); ++i) {
        word.assign(words[i]);
        // "役牌 發1", "場風 南1": a name with a blank is one yaku.
        const bool takesWind = word == "役牌" || word == "場風" || word == "自風";
        if (takesWind && i + 1 < words.size()) {
            const std::string_view next = words[i + 1];
            for (const std::string_view w : {"東", "南", "西", "北", "白", "發", "発", "中"})
                if (next.substr(0, w.size()) == w) {
                    // The next word is used up here, and ++i keeps the outer loop from reading it
                    // again as a yaku of its own.
                    word += ' ';
                    word += next;
                    ++i;
                    break;
                }
        }
        // Trailing digits are the han the other writer gives.
        std::size_t digitsAt = word.size();
        while (digitsAt > 0 && word[digitsAt - 1] >= '0' && word[digitsAt - 1] <= '9')
            --digitsAt;
        std::optional<int> written;
        // "ドラ3" splits into the name ドラ and 3 han. A run of more than three digits is not taken as
        // han and stays part of the name.
        if (digitsAt < word.size() && word.size() - digitsAt <= 3) {
            int n = 0;
            for (std::size_t k = digitsAt; k < word.size(); ++k)
                n = n * 10 + (word[k] - '0');
            written = n;
        }
        // A view into word, which must therefore not change until this yaku is stored.
        const std::string_view name =
            std::string_view(word).substr(0, written ? digitsAt : word.size());

        WinYaku y;
        bool found = false;
        for (const auto& [w, n] : kDoraWords)
            if (name == w) {
                y.name = n;
                // Dora without a count are taken as one han.
                y.han = written.value_or(1);
                found = true;
                break;
            }
        // Dragons and winds: the bare words of 東風荘 and "役牌 X" of the other writer.
        if (!found) {
            // Takes a joined name apart again: "場風 南" gives kind 場風 and bare 南, while a single
            // word leaves kind empty.
            std::string_view bare = name;
            std::string_view kind;
            for (const std::string_view prefix : {"役牌 ", "場風 ", "自風 "})
                if (bare.substr(0, prefix.size()) == prefix) {
                    kind = prefix.substr(0, prefix.size() - 1);
                    bare.remove_prefix(prefix.size());
                }
            // Both spellings of the green dragon end up under one name.
            if (bare == "発")
                bare = "發";
            if (bare == "白" || bare == "發" || bare == "中") {
                y.name = "役牌 " + std::string(bare);
                found = true;
            } else if (name == "場風" || name == "自風") {
                // The text does not say which wind it was, so the context supplies it: a roundWind
                // of 1 gives "場風 南". The mask keeps the index within the four winds.
                y.name = std::string(name) + " " +
                         std::string(
                             kWinds[name == "場風" ? context.roundWind & 3 : context.seatWind & 3]);
                found = true;
            } else if (!kind.empty() && kind != "役牌") {
                y.name = std::string(kind) + " " + std::string(bare);
                found = true;
            }
            if (found)
                y.han = written.value_or(1);
        }
        if (!found)
            for (const auto& entry : kYaku)
                if (name == entry.written) {
                    y.name = entry.name;
                    y.yakuman = entry.yakuman;
                    // A written count comes first, then the table. With calls 混一色 takes its open
                    // value of 2 rather than 3, while a yakuman keeps 13 either way.
                    y.han = written.value_or(context.open && !entry.yakuman ? entry.open
                                                                            : entry.closed);
                    found = true;
                    break;
                }
        if (!found) {
            // The whole word is kept, digits included, and the yaku is remembered by index because
            // win.yaku may still reallocate as it grows.
            y.name = word;
            y.known = false;
            unknown.push_back(win.yaku.size());
        } else {
            knownHan += y.han;
        }
        win.yaku.push_back(std::move(y));
    }
    // What is left over goes to the first word not known.
    if (!unknown.empty() && win.han > knownHan)
        win.yaku[unknown.front()].han = win.han - knownHan;
    // "満貫ツモ" with 立直, 一発 and ドラ3 gets 1 + 1 + 3 = 5 han. One unknown yaku would make the sum too
    // low, so han then stays -1.
    if (win.han < 0 && win.limit != Limit::None && win.limit != Limit::Yakuman) {
        // A limit without han (東風荘's "満貫ツモ"): the yaku's han where all are known.
        if (unknown.empty() && knownHan > 0)
            win.han = knownHan;
    }
}

Payment paymentOf(const WinText& win, bool dealerWins) {
    Payment p;
    p.tsumo = win.tsumo;
    const Limit limit = limitOf(win);
    // Below a limit the base is fu times 2 to the power han + 2: 30 fu and 3 han give 30 << 5 =
    // 960. A limit replaces it with a fixed base below.
    std::int64_t base = limit == Limit::None && win.han >= 0 && win.fu > 0
                            ? static_cast<std::int64_t>(win.fu) << (win.han + 2)
                            : 0;
    switch (limit) {
    case Limit::Mangan:
        base = 2000;
        break;
    case Limit::Haneman:
        base = 3000;
        break;
    case Limit::Baiman:
        base = 4000;
        break;
    case Limit::Sanbaiman:
        base = 6000;
        break;
    case Limit::Yakuman:
        base = 8000;
        break;
    case Limit::None:
        break;
    }
    // Neither a limit nor a full count was found: only tsumo is set by then.
    if (base == 0)
        return p;
    // Each payer's share is rounded on its own, after multiplying. Base 960 by ron is 3840, so
    // 3900, or 5800 for a dealer. Base 320 by tsumo costs a non-dealer 400 and the dealer 700,
    // where doubling the rounded 400 would give 800.
    if (!win.tsumo)
        p.ron = roundUp(base * (dealerWins ? 6 : 4));
    else if (dealerWins)
        p.nonDealer = roundUp(base * 2);
    else {
        p.nonDealer = roundUp(base);
        p.dealer = roundUp(base * 2);
    }
    return p;
}

std::string pointText(const WinText& win, bool dealerWins, const Payment& paid) {
    std::string text;
    pointText(win, dealerWins, paid, text);
    return text;
}

// Yields texts such as "30符3飜3900点", "満貫2000-4000点" or, for a dealer's tsumo, "満貫4000点∀". The
// previous content of text is dropped but its room can be reused.
void pointText(const WinText& win, bool dealerWins, const Payment& paid, std::string& text) {
    const auto number = [&](std::int64_t n) {
        char digits[24];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
    };
    text.clear();
    switch (limitOf(win)) {
    case Limit::Mangan:
        text = "満貫";
        break;
    case Limit::Haneman:
        text = "跳満";
        break;
    case Limit::Baiman:
        text = "倍満";
        break;
    case Limit::Sanbaiman:
        text = "三倍満";
        break;
    case Limit::Yakuman:
        text = "役満";
        break;
    case Limit::None:
        // If fu or han is missing, the text consists of the points alone.
        if (win.fu > 0 && win.han >= 0) {
            number(win.fu);
            text += "符";
            number(win.han);
            text += "飜";
        }
        break;
    }
    // The form follows paid rather than win, as it decides which of the amounts was filled in.
    if (!paid.tsumo) {
        number(paid.ron);
        text += "点";
    } else if (dealerWins) {
        number(paid.nonDealer);
        text += "点∀";
    } else {
        number(paid.nonDealer);
        text += '-';
        number(paid.dealer);
        text += "点";
    }
}

// Gives "立直(1飜)" for an ordinary yaku; a yakuman shows the word 役満 in place of its han.
std::string yakuText(const WinYaku& yaku) {
    if (yaku.yakuman)
        return yaku.name + "(役満)";
    return yaku.name + "(" + std::to_string(yaku.han) + "飜)";
}

} // namespace zuvex::exporter
