#include "ScoreTextParser.h"

#include "support/Cp932.h"

#include <cstdlib>
#include <stdexcept>

namespace zuvex::test {

namespace {

bool isLead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

bool contains(std::string_view line, std::string_view marker) {
    return sjisFind(line, marker) != std::string_view::npos;
}

std::string_view trimLeft(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && static_cast<unsigned char>(line[i]) < 0x21)
        ++i;
    return line.substr(i);
}

} // namespace

std::string sjis(std::string_view utf8) {
    return zuvex::test::sj(utf8);
}

std::size_t sjisFind(std::string_view line, std::string_view marker, std::size_t from) {
    if (marker.empty())
        return std::string_view::npos;
    for (std::size_t i = 0; i < line.size();) {
        if (i >= from && line.substr(i, marker.size()) == marker)
            return i;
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
            lines.emplace_back(text.substr(start, i - start));
            ++i;
            start = i + 1;
        } else if (text[i] == '\n') {
            problems.push_back("lone LF at byte " + std::to_string(i));
            lines.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start < text.size()) {
        problems.push_back("last line has no CR LF");
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

int headerChange(const std::string& header, const std::string& storedName) {
    const std::string trimmed = std::string(trimLeft(header)) + ' ';
    std::size_t at = sjisFind(trimmed, storedName);
    std::size_t length = storedName.size();
    if (at == std::string::npos) {
        // "name/rank/sex " on the player line, the bare "name " in the headers.
        const std::size_t slash = storedName.find('/');
        if (slash == std::string::npos)
            return 0;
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

std::vector<ParsedGame> parseScoreText(const std::vector<std::string>& lines) {
    const std::string gameMarker = "===== ";
    const std::string three = sjis("三人");
    const std::string handA = sjis("本場(");
    const std::string handB = sjis("局");
    const std::string drawnMark = sjis("流局");
    const std::string resultMark = sjis(" 試合結果 ");
    const std::string resultEnd = sjis("試合結果");
    const std::string doraMark = sjis("[表ドラ]");
    const std::string uraMark = sjis("[裏ドラ]");
    const std::string pointsMark = sjis("持点");
    const std::string endMark = sjis("終了");

    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (contains(lines[i], gameMarker))
            starts.push_back(i);

    std::vector<ParsedGame> games;
    for (std::size_t g = 0; g < starts.size(); ++g) {
        const std::size_t h = starts[g];
        const std::size_t end = g + 1 < starts.size() ? starts[g + 1] : lines.size();
        ParsedGame game;
        game.headerLine = h;
        const std::string& headerLine = lines[h];
        const std::size_t lastBlank = headerLine.rfind(' ');
        game.title = lastBlank != std::string::npos && lastBlank > 6
                         ? headerLine.substr(6, lastBlank - 6)
                         : std::string();
        // Other clients' three-player titles lack "三人": their player line names three.
        game.players =
            contains(game.title, three) || (h + 1 < end && !contains(lines[h + 1], " [4]")) ? 3 : 4;
        const int k = game.players;

        // Player line.
        if (h + 1 < end) {
            const std::string& pl = lines[h + 1];
            const std::size_t pm = sjisFind(pl, pointsMark);
            if (pm != std::string::npos)
                game.startingPoints = std::atoi(pl.c_str() + pm + pointsMark.size());
            for (int p = 0; p < k; ++p) {
                const std::string marker = " [" + std::to_string(p + 1) + "]";
                const std::size_t from = sjisFind(pl, marker);
                if (from == std::string::npos) {
                    game.problems.push_back("player line lacks " + marker);
                    continue;
                }
                std::size_t to = pl.size();
                if (p + 1 < k) {
                    const std::size_t next = sjisFind(pl, " [" + std::to_string(p + 2) + "]");
                    if (next != std::string::npos)
                        to = next;
                }
                const std::string segment = pl.substr(from + 4, to - from - 4);
                std::size_t r = std::string::npos;
                for (std::size_t at = sjisFind(segment, "R"); at != std::string::npos;
                     at = sjisFind(segment, "R", at + 1))
                    r = at;
                game.storedNames[p] = r == std::string::npos ? "" : segment.substr(0, r);
            }
        }

        // Hands.
        for (std::size_t i = h + 2; i < end;) {
            if (!(contains(lines[i], handA) && contains(lines[i], handB))) {
                ++i;
                continue;
            }
            ParsedHand hand;
            hand.headerLine = i;
            hand.players = k;
            hand.header = lines[i];
            std::vector<std::string> record{lines[i]};
            if (i + 1 < end)
                record.push_back(lines[i + 1]);
            for (std::size_t j = i + 2; j < end; ++j) {
                const std::string& l = lines[j];
                if (contains(l, handB) || contains(l, handA) || contains(l, resultEnd) ||
                    l.size() < 5)
                    break;
                record.push_back(l);
            }
            hand.outcome = record.size() > 1 ? record[1] : "";
            hand.drawn = contains(hand.outcome, drawnMark);
            if (record.size() < static_cast<std::size_t>(3 + k)) {
                hand.problems.push_back("hand record too short");
            } else {
                const std::size_t column = sjisFind(record[2], "[");
                for (int p = 0; p < k; ++p) {
                    const std::string& l = record[2 + p];
                    const std::size_t own = sjisFind(l, "[");
                    if (own == std::string::npos || own != column)
                        hand.problems.push_back("starting hand line without '[' in its column");
                    if (own != std::string::npos && own + 4 <= l.size())
                        hand.seatLabel[p] = l.substr(own + 2, 2);
                    if (column != std::string::npos && column + 5 <= l.size())
                        hand.start[p] = l.substr(column + 5, 255);
                }
            }
            if (record.size() > static_cast<std::size_t>(2 + k)) {
                const std::string& dl = record[2 + k];
                const std::size_t p = sjisFind(dl, doraMark);
                const std::size_t q = sjisFind(dl, uraMark);
                if (p == std::string::npos || q == std::string::npos || q < p) {
                    hand.problems.push_back("dora line without its markers");
                } else {
                    hand.dora = dl.substr(p + doraMark.size(), q - p - doraMark.size());
                    hand.dora = hand.dora.substr(0, hand.dora.find(' '));
                    hand.ura = dl.substr(q + uraMark.size(), 16);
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
            game.hands.push_back(std::move(hand));
            i += 2;
        }

        // Result section.
        for (std::size_t i = h + 2; i < end; ++i) {
            if (!contains(lines[i], resultMark))
                continue;
            for (int r = 1; r <= k && i + r < end; ++r)
                game.rankingLines.push_back(lines[i + r]);
            if (i + k + 1 < end && contains(lines[i + k + 1], endMark))
                game.endLine = lines[i + k + 1];
            break;
        }
        games.push_back(std::move(game));
    }
    return games;
}

} // namespace zuvex::test
