/*
 * Turns the lines of a Shift-JIS score text into games, hands and move tokens. splitCrLf makes the
 * lines, parseScoreText cuts them at the game headers and reads player names and results, and
 * readHands collects the hands inside each range. Markers are searched with sjisFind, which walks
 * whole characters, because a second byte can look like ASCII. Layout faults go into the problems
 * lists, and parsing carries on with what could be read.
 */
#include "ScoreTextParser.h"

#include "support/Cp932.h"

#include <cstdlib>
#include <stdexcept>

namespace zuvex::test {

namespace {

// First bytes of two-byte characters. The gap from 0xA0 to 0xDF holds single-byte characters such
// as half-width katakana.
bool isLead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

bool contains(std::string_view line, std::string_view marker) {
    return sjisFind(line, marker) != std::string_view::npos;
}

std::string_view trimLeft(std::string_view line) {
    std::size_t i = 0;
    // The cast matters where char is signed: Shift-JIS bytes from 0x80 up would be negative and be
    // skipped as blanks.
    while (i < line.size() && static_cast<unsigned char>(line[i]) < 0x21)
        ++i;
    return line.substr(i);
}

} // namespace

std::string sjis(std::string_view utf8) {
    return zuvex::test::sj(utf8);
}

std::size_t sjisFind(std::string_view line, std::string_view marker, std::size_t from) {
    // An empty marker is not found, unlike with std::string::find, which would report position 0.
    if (marker.empty())
        return std::string_view::npos;
    // Walks from the start of the line even when from is larger, since only that shows where
    // characters begin. The second byte of ー is 0x5B, the same as '[', and a plain byte search
    // would stop there.
    for (std::size_t i = 0; i < line.size();) {
        if (i >= from && line.substr(i, marker.size()) == marker)
            return i;
        // A lead byte at the very end has no partner and counts as one byte.
        i += (isLead(static_cast<unsigned char>(line[i])) && i + 1 < line.size()) ? 2 : 1;
    }
    return std::string_view::npos;
}

std::vector<std::string> splitCrLf(std::string_view text, std::vector<std::string>& problems) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 >= text.size() || text[i + 1] != '\n')
                problems.push_back("lone CR at byte " + std::to_string(i));
            // In "ab\r\ncd" the CR is at 2: the line is bytes 0 and 1, and the next one starts at
            // 4.
            lines.emplace_back(text.substr(start, i - start));
            ++i;
            start = i + 1;
        } else if (text[i] == '\n') {
            problems.push_back("lone LF at byte " + std::to_string(i));
            lines.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // A text that ends in CR LF has start equal to its size, so no empty last line is added.
    if (start < text.size()) {
        problems.push_back("last line has no CR LF");
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

// Returns the number that follows the player's name in a hand header, or 0 if the name is missing
// or no number follows.
int headerChange(const std::string& header, const std::string& storedName) {
    // The added blank ends a name or number that stands last in the line, so the searches below
    // find its end.
    const std::string trimmed = std::string(trimLeft(header)) + ' ';
    std::size_t at = sjisFind(trimmed, storedName);
    std::size_t length = storedName.size();
    if (at == std::string::npos) {
        // "name/rank/sex " on the player line, the bare "name " in the headers.
        const std::size_t slash = storedName.find('/');
        if (slash == std::string::npos)
            return 0;
        // The blank keeps a short name from matching the start of a longer one. For "B/x" in "A
        // 1000 B -1000" the bare "B " is at 7, so the number starts at 9 and atoi gives -1000.
        const std::string bare = storedName.substr(0, slash) + ' ';
        at = sjisFind(trimmed, bare);
        length = bare.size();
        if (at == std::string::npos)
            return 0;
    }
    const std::size_t from = at + length;
    const std::size_t end = trimmed.find(' ', from);
    return std::atoi(trimmed.substr(from, end - from).c_str());
}

namespace {

// Search texts converted to Shift-JIS once per parse and passed on by reference. resultMark
// includes the blanks around it to find the result section; resultEnd does without them when it
// ends a hand.
struct Markers {
    std::string handA = sjis("本場(");
    std::string handB = sjis("局");
    std::string drawnMark = sjis("流局");
    std::string resultMark = sjis(" 試合結果 ");
    std::string resultEnd = sjis("試合結果");
    std::string doraMark = sjis("[表ドラ]");
    std::string uraMark = sjis("[裏ドラ]");
    std::string pointsMark = sjis("持点");
    std::string endMark = sjis("終了");
    std::string three = sjis("三人");
};

bool isHandHeader(const Markers& m, const std::string& line) {
    return contains(line, m.handA) && contains(line, m.handB);
}

bool startsWith(const std::string& line, std::string_view prefix) {
    return trimLeft(line).substr(0, prefix.size()) == prefix;
}

// A hand whose header line is missing (a cut-out of another program): its outcome line at i is
// followed by the first starting hand "[1...".
bool isHeadlessOutcome(const Markers& m, const std::vector<std::string>& lines, std::size_t i,
                       std::size_t end) {
    // The line before must not be a header either, or the outcome line of a normal hand would be
    // taken for a second, headless hand.
    return i + 1 < end && startsWith(lines[i + 1], "[1") && !isHandHeader(m, lines[i]) &&
           (i == 0 || !isHandHeader(m, lines[i - 1]));
}

// Players of a hand that starts at i (header, or outcome when headless): the starting hand lines
// "[1" "[2" "[3" "[4" that follow its outcome line.
int startingHands(const std::vector<std::string>& lines, std::size_t outcome, std::size_t end) {
    int n = 0;
    while (n < 4 && outcome + 1 + n < end &&
           startsWith(lines[outcome + 1 + n], "[" + std::to_string(n + 1)))
        ++n;
    // Only exactly three lines mean three players; fewer, as in a damaged hand, fall back to 4.
    return n == 3 ? 3 : 4;
}

void readHands(const Markers& m, const std::vector<std::string>& lines, std::size_t from,
               std::size_t end, int k, std::vector<ParsedHand>& hands) {
    for (std::size_t i = from; i < end;) {
        const bool headed = isHandHeader(m, lines[i]);
        if (!headed && !isHeadlessOutcome(m, lines, i, end)) {
            ++i;
            continue;
        }
        ParsedHand hand;
        hand.headerLine = i;
        hand.players = k;
        hand.header = headed ? lines[i] : std::string();
        const std::size_t outcome = headed ? i + 1 : i;
        // Fixed places: 0 is the header, 1 the outcome, 2 to 1 + k the starting hands, 2 + k the
        // dora line, and moves from 3 + k. A headless hand gets an empty header, so these indexes
        // hold for it too.
        std::vector<std::string> record{hand.header};
        if (outcome < end)
            record.push_back(lines[outcome]);
        for (std::size_t j = outcome + 1; j < end; ++j) {
            const std::string& l = lines[j];
            // Either header marker alone ends the hand here, while isHandHeader wants both. A line
            // under 5 bytes, such as a blank one, ends it as well.
            if (contains(l, m.handB) || contains(l, m.handA) || contains(l, m.resultEnd) ||
                l.size() < 5)
                break;
            record.push_back(l);
        }
        hand.outcome = record.size() > 1 ? record[1] : "";
        hand.drawn = contains(hand.outcome, m.drawnMark);
        if (record.size() < static_cast<std::size_t>(3 + k)) {
            hand.problems.push_back("hand record too short");
        } else {
            // The first starting hand sets the column. Tiles are cut at this shared column, the
            // seat label at the line's own '['.
            const std::size_t column = sjisFind(record[2], "[");
            for (int p = 0; p < k; ++p) {
                const std::string& l = record[2 + p];
                const std::size_t own = sjisFind(l, "[");
                if (own == std::string::npos || own != column)
                    hand.problems.push_back("starting hand line without '[' in its column");
                // With '[' at 2, the player digit is at 3, the two label bytes at 4 and 5, and the
                // tiles start at 7.
                if (own != std::string::npos && own + 4 <= l.size())
                    hand.seatLabel[p] = l.substr(own + 2, 2);
                if (column != std::string::npos && column + 5 <= l.size())
                    hand.start[p] = l.substr(column + 5, 255);
            }
        }
        if (record.size() > static_cast<std::size_t>(2 + k)) {
            const std::string& dl = record[2 + k];
            const std::size_t p = sjisFind(dl, m.doraMark);
            const std::size_t q = sjisFind(dl, m.uraMark);
            if (p == std::string::npos || q == std::string::npos || q < p) {
                hand.problems.push_back("dora line without its markers");
            } else {
                // Takes the text between the two markers and cuts it at the first blank; without a
                // blank, find gives npos and the whole text stays.
                hand.dora = dl.substr(p + m.doraMark.size(), q - p - m.doraMark.size());
                hand.dora = hand.dora.substr(0, hand.dora.find(' '));
                // At most 16 bytes, which is 8 tiles.
                hand.ura = dl.substr(q + m.uraMark.size(), 16);
                hand.ura = hand.ura.substr(0, hand.ura.find(' '));
            }
        }
        for (std::size_t j = 3 + k; j < record.size(); ++j) {
            const std::string& l = record[j];
            const std::size_t star = sjisFind(l, "*");
            if (star == std::string::npos)
                break;
            hand.moveLines.push_back(l);
            const std::string moves = l.substr(star + 2);
            if (moves.size() > 255)
                hand.problems.push_back("move line longer than 255 bytes after '*'");
            std::size_t at = 0;
            // The <= is there to report a trailing blank: "1G8m " has size 5, and at = 5 gives an
            // empty token. "1G8m 1d1s" ends with at = 10, past its size of 9, and gives two
            // tokens.
            while (at <= moves.size()) {
                std::size_t blank = moves.find(' ', at);
                if (blank == std::string::npos)
                    blank = moves.size();
                const std::string token = moves.substr(at, blank - at);
                if (token.empty())
                    hand.problems.push_back("empty move token");
                else
                    hand.tokens.push_back(token);
                at = blank + 1;
            }
        }
        hands.push_back(std::move(hand));
        // Goes on right after the outcome line. The rest of the record is passed over again, as
        // its lines do not look like the start of a hand.
        i = outcome + 1;
    }
}

} // namespace

std::vector<ParsedGame> parseScoreText(const std::vector<std::string>& lines) {
    const Markers m;
    const std::string gameMarker = "===== ";

    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (contains(lines[i], gameMarker))
            starts.push_back(i);

    std::vector<ParsedGame> games;
    // Hands before the first game header (or in a text without one) make a game of their own.
    {
        const std::size_t end = starts.empty() ? lines.size() : starts.front();
        ParsedGame loose;
        // The first hand found sets the number of players for the whole range, and readHands then
        // reads all the others, so the loop ends.
        for (std::size_t i = 0; i < end; ++i)
            if (isHandHeader(m, lines[i]) || isHeadlessOutcome(m, lines, i, end)) {
                loose.headerLine = i;
                loose.players = startingHands(lines, isHandHeader(m, lines[i]) ? i + 1 : i, end);
                readHands(m, lines, i, end, loose.players, loose.hands);
                break;
            }
        if (!loose.hands.empty())
            games.push_back(std::move(loose));
    }

    for (std::size_t g = 0; g < starts.size(); ++g) {
        const std::size_t h = starts[g];
        // A game reaches to the next game header, or to the end of the text for the last one.
        const std::size_t end = g + 1 < starts.size() ? starts[g + 1] : lines.size();
        ParsedGame game;
        game.headerLine = h;
        const std::string& headerLine = lines[h];
        const std::size_t lastBlank = headerLine.rfind(' ');
        // The title lies between the six-byte marker and the last blank. In "===== ABC 12" that
        // blank is at 9, so substr(6, 3) gives ABC.
        game.title = lastBlank != std::string::npos && lastBlank > 6
                         ? headerLine.substr(6, lastBlank - 6)
                         : std::string();
        // A hand header right after the game header: the game has no player line, and its
        // first hand's starting hands tell how many play.
        const bool playerLine = h + 1 < end && !isHandHeader(m, lines[h + 1]);
        // Other clients' three-player titles lack "三人": their player line names three.
        if (contains(game.title, m.three))
            game.players = 3;
        else if (playerLine)
            game.players = contains(lines[h + 1], " [4]") ? 4 : 3;
        else
            game.players = h + 2 < end ? startingHands(lines, h + 2, end) : 4;
        const int k = game.players;

        if (playerLine) {
            const std::string& pl = lines[h + 1];
            const std::size_t pm = sjisFind(pl, m.pointsMark);
            if (pm != std::string::npos)
                game.startingPoints = std::atoi(pl.c_str() + pm + m.pointsMark.size());
            for (int p = 0; p < k; ++p) {
                const std::string marker = " [" + std::to_string(p + 1) + "]";
                const std::size_t from = sjisFind(pl, marker);
                if (from == std::string::npos) {
                    game.problems.push_back("player line lacks " + marker);
                    continue;
                }
                std::size_t to = pl.size();
                // The name field ends where the next player's marker starts, or at the end of the
                // line if that marker is missing or this is the last player.
                if (p + 1 < k) {
                    const std::size_t next = sjisFind(pl, " [" + std::to_string(p + 2) + "]");
                    if (next != std::string::npos)
                        to = next;
                }
                const std::string segment = pl.substr(from + 4, to - from - 4);
                std::size_t r = std::string::npos;
                // Looks for the last R, because the name itself may contain one: in "RexR1500"
                // they are at 0 and 3, and the name is Rex. Without an R the name stays empty, and
                // headerChange returns 0 for it.
                for (std::size_t at = sjisFind(segment, "R"); at != std::string::npos;
                     at = sjisFind(segment, "R", at + 1))
                    r = at;
                game.storedNames[p] = r == std::string::npos ? "" : segment.substr(0, r);
            }
        }

        // Starts behind the player line if there is one, else right behind the game header.
        readHands(m, lines, playerLine ? h + 2 : h + 1, end, k, game.hands);

        // Result section.
        for (std::size_t i = h + 1; i < end; ++i) {
            if (!contains(lines[i], m.resultMark))
                continue;
            // One ranking line per player follows the marker. The bound on end keeps a cut-off
            // section from taking lines of the next game.
            for (int r = 1; r <= k && i + r < end; ++r)
                game.rankingLines.push_back(lines[i + r]);
            if (i + k + 1 < end && contains(lines[i + k + 1], m.endMark))
                game.endLine = lines[i + k + 1];
            break;
        }
        games.push_back(std::move(game));
    }
    return games;
}

} // namespace zuvex::test
