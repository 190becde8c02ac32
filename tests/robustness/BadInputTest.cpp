// The table of bad inputs: each row feeds one kind of broken or extreme input to the readers that
// take it (score text, the settings file, the tile bitmap, a wave file) and states its outcome, a
// clear message or a defined result. Every score row also goes through the whole pipeline
// (ScorePipeline), which checks that nothing hangs, nothing is lost and the file stays as it was.
#include "../../fuzz/BmpWriter.h"
#include "../../fuzz/ReferenceLines.h"
#include "../render/CodedSheet.h"
#include "ScorePipeline.h"
#include "ScoreText.h"

#include "app/IniFile.h"
#include "app/QtCuePlayer.h"
#include "app/Settings.h"
#include "app/SoundCues.h"
#include "app/TForm1.h"
#include "app/UserDialogs.h"
#include "render/TableRenderer.h"
#include "render/TileSheet.h"
#include "replay/ReplayEngine.h"
#include "replay/TraceDriver.h"
#include "score/PasteText.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>

namespace zuvex::test {
namespace {

namespace fs = std::filesystem;

class BadInput;

// The program's questions, answered by nobody.
class SilentDialogs : public app::UserDialogs {
public:
    QString openFile(QWidget*, const FileRequest&) override { return {}; }
    QString saveFile(QWidget*, const FileRequest&) override { return {}; }
    void warning(QWidget*, const QString&) override {}
    void error(QWidget*, const QString&) override {}
    void information(QWidget*, const QString&) override {}
    bool question(QWidget*, const QString&) override { return false; }
};

struct Row {
    const char* name;
    std::function<void(BadInput&)> check;
};

// ctest lists a row by its name, not by its bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class BadInput : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    fs::path path(const std::string& name) const {
        return fs::path(dir_.path().toStdString()) / name;
    }
    fs::path write(const std::string& name, std::string_view bytes) const {
        const fs::path p = path(name);
        std::ofstream f(p, std::ios::binary);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        EXPECT_TRUE(f.good()) << p;
        return p;
    }

public:
    // Score text through the whole pipeline.
    PipelineResult score(std::string_view bytes) {
        return ScorePipeline::run(write("score.txt", bytes));
    }

    // The settings file: read as the program reads it at start, written back as it writes it at
    // its close (over the file it read), and read again.
    struct SettingsRun {
        app::Settings read;
        app::Settings reread;
        std::string saved;
    };
    SettingsRun settings(std::string_view bytes) {
        const QString ini = QString::fromStdString(write("zuvex.ini", bytes).string());
        SettingsRun run;
        app::IniFile file;
        EXPECT_TRUE(file.load(ini));
        run.read = app::Settings::read(file, app::Settings{});
        run.read.write(file);
        QString error;
        EXPECT_TRUE(file.save(ini, &error)) << error.toStdString();
        app::IniFile again;
        EXPECT_TRUE(again.load(ini));
        run.reread = app::Settings::read(again, app::Settings{});
        run.saved = again.serialize();
        return run;
    }

    // The settings file through the program itself: the window reads it when created and writes
    // it back when closed, every value having gone through its controls.
    SettingsRun programSettings(std::string_view bytes) {
        const QString folder = dir_.path();
        write("zuvex.ini", bytes);
        SettingsRun run;
        {
            app::IniFile before;
            before.load(QDir(folder).filePath("zuvex.ini"));
            run.read = app::Settings::read(before, app::Settings{});
            SilentDialogs dialogs;
            app::TForm1 window(
                app::AppPaths(QDir(folder).filePath("zuvex"), QString(), QString(), 1), dialogs);
            window.close();
        }
        app::IniFile after;
        after.load(QDir(folder).filePath("zuvex.ini"));
        run.reread = app::Settings::read(after, app::Settings{});
        run.saved = after.serialize();
        return run;
    }

    // The tile bitmap, loaded over a sheet that already holds the coded picture.
    struct SheetRun {
        bool loaded = false;
        QString error;
        render::TileSheet sheet;
    };
    SheetRun sheet(const fs::path& file) {
        SheetRun run;
        run.sheet = render::test::codedSheet();
        run.loaded = run.sheet.load(QString::fromStdString(file.string()), &run.error);
        return run;
    }
    // The table image after a whole trace of the standard hand drawn from sheet.
    static QImage tracedTable(const render::TileSheet& sheet) {
        ScoreText t;
        t.hand();
        std::vector<std::string> record = score::PasteText::splitLines(t.bytes());
        render::TableRenderer table;
        table.setSheet(sheet);
        replay::ReplayEngine engine(table);
        replay::TraceDriver driver(engine);
        EXPECT_TRUE(driver.start(record, 0, false).ok());
        while (driver.forwardTick() == replay::TickResult::Continue) {
        }
        return table.image();
    }

    // A sound cue for a wave file, through the program's player: the reports it gave and the
    // state it went back to once the player was done (or gave up).
    struct CueRun {
        std::vector<QString> reports;
        int state = -1;
        int statesSeen = 0; // distinct states passed through
    };
    CueRun cue(const QString& wave, int cues) {
        CueRun run;
        app::QtCuePlayer player;
        app::SoundCues sound(player, {[] { return true; }, [&](app::Cue) { return wave; }});
        sound.onReport = [&](const QString& m) { run.reports.push_back(m); };
        for (int i = 0; i < cues; ++i) {
            sound.OnseiPlay('a');
            if (sound.state() != 0)
                ++run.statesSeen;
            // Not a timing goal: a guard so a player that never answers fails the row instead
            // of hanging the suite.
            QDeadlineTimer deadline(30000);
            while (sound.state() != 0 && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        run.state = sound.state();
        return run;
    }

    fs::path file(const std::string& name, std::string_view bytes) { return write(name, bytes); }
    fs::path missing(const std::string& name) const { return path(name); }

private:
    QTemporaryDir dir_;
};

TEST_P(BadInput, HasItsDefinedOutcome) {
    GetParam().check(*this);
}

std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(gen() & 0xFF);
    return s;
}

std::string sj(std::string_view utf8) {
    return ScoreText::sj(utf8);
}

// The standard hand with its move line replaced (UTF-8), traced alone.
TracedHand tracedWith(BadInput& t, std::string_view moves,
                      std::string_view dora = "[表ドラ]1m [裏ドラ]9s") {
    ScoreText s;
    s.gameHeader().playerLine().handHeader().handBody(moves, dora);
    const PipelineResult r = t.score(s.bytes());
    EXPECT_EQ(r.games.size(), 1u);
    if (r.games.empty() || r.games[0].hands.size() != 1) {
        ADD_FAILURE() << "the hand was not listed";
        return {};
    }
    return r.games[0].hands[0];
}

const std::string kNotInteger = sj(" は整数ではありません");

std::uint32_t grey(int x, int y) {
    return static_cast<std::uint32_t>((x * 7 + y * 13) & 0xFF) * 0x010101u;
}

// Lines of one whole game of ScoreText::game(1).
std::int64_t linesOfOneGame() {
    ScoreText s;
    s.game(1);
    return static_cast<std::int64_t>(fuzz::referenceLines(s.bytes()).size());
}

const Row kRows[] = {
    // --- score text -------------------------------------------------------------------------
    {"EmptyFile",
     [](BadInput& t) {
         const auto r = t.score("");
         EXPECT_EQ(r.indexError, "");
         EXPECT_EQ(r.lines, 0);
         EXPECT_EQ(r.gameCount, 0u);
     }},
    {"RandomBytes",
     [](BadInput& t) {
         const std::string bytes = randomBytes(256 * 1024, 20240601);
         const auto r = t.score(bytes);
         EXPECT_EQ(r.indexError, "");
         EXPECT_EQ(r.lines, static_cast<std::int64_t>(fuzz::referenceLines(bytes).size()));
         EXPECT_FALSE(score::PasteText::looksLikeScore(bytes));
     }},
    {"HundredMegabytesInOneLine",
     [](BadInput& t) {
         // A game header line of 100 MB: one line, one game whose title is the whole line but
         // its last word; the game has no players, no hands and no result.
         std::string line = "===== ";
         line.append(100u << 20, 'x');
         line += " end";
         const auto r = t.score(line);
         EXPECT_EQ(r.indexError, "");
         EXPECT_EQ(r.lines, 1);
         ASSERT_EQ(r.games.size(), 1u);
         EXPECT_EQ(r.gameRows[0].size(), 8 + (100u << 20));
         EXPECT_TRUE(r.games[0].handRows.empty());
         EXPECT_EQ(r.games[0].resultState, -1);
         EXPECT_EQ(r.games[0].error, "");
     }},
    {"LoneLeadByteAtLineEndAndFileEnd",
     [](BadInput& t) {
         // A lead byte as the last byte of a line must not swallow the line end, and as the last
         // byte of the file it is a line of its own.
         ScoreText s;
         s.gameHeader().raw(sj("  持点27000 [1]alpha R1500 [2]bravo R1501 [3]charlie R1502 "
                               "[4]delta R1503") +
                            "\x81");
         s.line("").raw(sj("  東1局 0本場(リーチ0) alpha 1000 bravo -1000 ")).raw("\x82\r\n");
         s.handBody().raw("\x93");
         const auto r = t.score(s.bytes());
         EXPECT_EQ(r.lines, 11);
         ASSERT_EQ(r.games.size(), 1u);
         const auto& g = r.games[0];
         EXPECT_EQ(g.error, "");
         ASSERT_EQ(g.handRows.size(), 1u);
         EXPECT_EQ(g.points[0], (std::vector<std::int64_t>{27000, 28000}));
         EXPECT_EQ(g.points[1], (std::vector<std::int64_t>{27000, 26000}));
         ASSERT_EQ(g.hands.size(), 1u);
         EXPECT_EQ(g.hands[0].lines, 8u); // the lone byte is shorter than 5 bytes: not the hand's
         EXPECT_TRUE(g.hands[0].ended);
     }},
    {"NulBytes",
     [](BadInput& t) {
         // NUL is an ordinary byte: it ends no line, and a token holding it is a tile that is
         // not in the hand.
         using namespace std::string_literals;
         ScoreText s;
         s.gameHeader().line(sj("  持点27000 [1]al") + "\0"s +
                             sj("pha R1500 [2]bravo R1501 "
                                "[3]charlie R1502 [4]delta R1503"));
         s.handHeader().handBodyCp932("1G5m 1d\0\0 2G6m"s, sj("[表ドラ]1m [裏ドラ]9s"));
         s.line("\0\0\0\0\0"s).line(sj("    * 2A"));
         const auto r = t.score(s.bytes());
         EXPECT_EQ(r.lines, 12);
         ASSERT_EQ(r.games.size(), 1u);
         const auto& g = r.games[0];
         // Player 1's stored name holds the NUL, so the header's "alpha" is not his.
         EXPECT_EQ(g.points[0], (std::vector<std::int64_t>{27000, 27000}));
         EXPECT_EQ(g.points[1], (std::vector<std::int64_t>{27000, 26000}));
         ASSERT_EQ(g.hands.size(), 1u);
         EXPECT_EQ(g.hands[0].lines, 10u);
         EXPECT_EQ(g.hands[0].moves, 5); // the moves end at the NUL line: 1G 1d 2G, 0E, [END]
         EXPECT_EQ(g.hands[0].end.Tehai[1].size(), 28u); // the NUL "tile" left nothing
     }},
    {"CtrlZInTheMiddle",
     [](BadInput& t) {
         // 0x1A ends the text: the second game is not there, also not in the first's cut-out.
         ScoreText s;
         s.game(1).raw("  \x1A").game(1);
         const auto r = t.score(s.bytes());
         EXPECT_EQ(r.gameCount, 1u);
         EXPECT_EQ(r.lines, linesOfOneGame() + 1); // the blanks before the 0x1A are a line
         ASSERT_EQ(r.games.size(), 1u);
         EXPECT_EQ(r.games[0].handRows.size(), 1u);
         EXPECT_EQ(r.games[0].resultState, 0);
     }},
    {"GameHeaderWithNothingAfterIt",
     [](BadInput& t) {
         ScoreText s;
         s.game(1).gameHeader();
         const auto r = t.score(s.bytes());
         ASSERT_EQ(r.games.size(), 2u);
         const auto& g = r.games[1];
         EXPECT_EQ(g.error, "");
         EXPECT_EQ(g.playerRows, std::vector<std::string>(4, std::string(14, ' ')));
         EXPECT_EQ(g.rankingRows, std::vector<std::string>(4, " "));
         EXPECT_TRUE(g.handRows.empty());
         EXPECT_EQ(g.resultState, -1);
     }},
    {"PlayerLineMissing",
     [](BadInput& t) {
         // A hand header right after the game header: no player line, both hands listed. The
         // names come from the headers, at the seats the moves show: 2 won ("2A") on 1's
         // discard ("1d白"), so alpha (the gain) sits at 2 and bravo at 1.
         ScoreText s;
         s.gameHeader().hand().line("").hand(500).line("").result();
         const auto r = t.score(s.bytes());
         ASSERT_EQ(r.games.size(), 1u);
         const auto& g = r.games[0];
         EXPECT_EQ(g.error, "");
         EXPECT_EQ(g.handRows.size(), 2u);
         using P = std::vector<std::int64_t>;
         EXPECT_EQ(g.points[0], (P{27000, 26000, 25500}));
         EXPECT_EQ(g.points[1], (P{27000, 28000, 28500}));
         EXPECT_EQ(g.points[2], (P{27000, 27000, 27000}));
         EXPECT_EQ(g.rankingRows[0], sj("1位 alpha 0点          28500点"));
     }},
    {"PlayerLineWithoutR",
     [](BadInput& t) {
         ScoreText s;
         s.gameHeader().utf8("  持点27000 [1]alpha [2]bravo [3]charlie [4]delta");
         s.hand().line("").result();
         const auto r = t.score(s.bytes());
         ASSERT_EQ(r.games.size(), 1u);
         const auto& g = r.games[0];
         EXPECT_EQ(g.error, "");
         EXPECT_EQ(g.handRows.size(), 1u);
         for (std::size_t n = 0; n < 4; ++n)
             EXPECT_EQ(g.points[n], (std::vector<std::int64_t>{27000, 27000})) << n;
         // Without names no ranking row gets a total.
         EXPECT_EQ(g.rankingRows[0], sj("1位 alpha 0点"));
         EXPECT_EQ(g.playerRows[0], std::string(14, ' ') + "alpha");
     }},
    {"HandHeaderOnTheLastLine",
     [](BadInput& t) {
         ScoreText s;
         s.gameHeader().playerLine().hand().line("").raw(
             sj("  東2局 0本場(リーチ0) alpha 1 bravo -1 "));
         const auto r = t.score(s.bytes());
         ASSERT_EQ(r.games.size(), 1u);
         EXPECT_EQ(r.games[0].handRows.size(), 1u);
         EXPECT_EQ(r.games[0].points[0], (std::vector<std::int64_t>{27000, 28000}));
     }},
    {"HandHeaderOnTheLineBeforeTheLast",
     [](BadInput& t) {
         // Listed, with a view of its header and outcome line only: nothing to trace.
         ScoreText s;
         s.gameHeader().playerLine().handHeader().utf8("    流局");
         const auto r = t.score(s.bytes());
         ASSERT_EQ(r.games.size(), 1u);
         ASSERT_EQ(r.games[0].hands.size(), 1u);
         EXPECT_EQ(r.games[0].hands[0].lines, 2u);
         EXPECT_EQ(r.games[0].hands[0].buildError, "");
     }},
    {"DoraLineWithoutUraDora",
     [](BadInput& t) {
         const TracedHand h = tracedWith(t, ScoreText::kMoves, "[表ドラ]1m 東");
         EXPECT_EQ(h.buildError, "");
         EXPECT_EQ(h.end.DoraText, "1m");
         EXPECT_EQ(h.end.UraText, "");
         EXPECT_TRUE(h.ended);
     }},
    {"TokenWithABadPlayerDigit",
     [](BadInput& t) {
         // Player 9 and player 5 sit nowhere: their tokens touch no seat.
         const TracedHand h = tracedWith(t, "9G1m 5d1m 1G5m 1d5m 2A");
         EXPECT_EQ(h.buildError, "");
         EXPECT_TRUE(h.ended);
         for (std::size_t s = 1; s <= 4; ++s)
             EXPECT_EQ(h.end.Tehai[s].size(), 26u) << s;
     }},
    {"TokenWithoutADigit",
     [](BadInput& t) {
         const TracedHand h = tracedWith(t, "1G5m d5m 2A");
         EXPECT_EQ(h.buildError, "'d'" + kNotInteger);
     }},
    {"EmptyToken",
     [](BadInput& t) {
         const TracedHand h = tracedWith(t, "1G5m  1d5m 2A");
         EXPECT_EQ(h.buildError, "''" + kNotInteger);
     }},
    {"TokenWithUnknownLetters",
     [](BadInput& t) {
         const TracedHand h = tracedWith(t, "1Z5m 1x 1G5m 1d5m 3Q 2A");
         EXPECT_EQ(h.buildError, "");
         EXPECT_TRUE(h.ended);
         EXPECT_EQ(h.end.Tehai[1].size(), 26u);
         EXPECT_EQ(h.end.Tehai[3].size(), 26u);
     }},
    {"TilesNotInTheHand",
     [](BadInput& t) {
         // A discard, calls and kans of tiles nobody holds change no hand and make no meld.
         const TracedHand h = tracedWith(t, "1G5m 1d9p 2N9p9p 2C8p7p 3K8p 4K7m 1d東 2A");
         EXPECT_EQ(h.buildError, "");
         EXPECT_TRUE(h.ended);
         EXPECT_EQ(h.end.Tehai[1].size(), 26u); // drew 5m, then 東 left: 13 tiles
         for (std::size_t s = 1; s <= 4; ++s)
             EXPECT_EQ(h.end.Furo[s], "") << s;
         EXPECT_EQ(h.end.DoraCount, 1);
     }},
    {"FortyDiscardsOfOneSeat",
     [](BadInput& t) {
         // The rows hold 33 discards a seat; the others are recorded as made, not drawn.
         std::string moves;
         for (int i = 0; i < 40; ++i)
             moves += "1G9m 1D9m ";
         moves += "1A";
         const TracedHand h = tracedWith(t, moves);
         EXPECT_EQ(h.buildError, "");
         EXPECT_TRUE(h.ended);
         EXPECT_EQ(h.end.SuteMark[1].size(), 40u);
         EXPECT_EQ(h.end.rows.SuteCount[1], 33);
     }},
    {"GameOfOneHundredFiftyHands",
     [](BadInput& t) {
         ScoreText s;
         s.game(150);
         const auto r = t.score(s.bytes());
         ASSERT_EQ(r.games.size(), 1u);
         const auto& g = r.games[0];
         ASSERT_EQ(g.handRows.size(), 150u);
         ASSERT_EQ(g.points[0].size(), 151u);
         EXPECT_EQ(g.points[0].back(), 27000 + 150 * 1000);
         EXPECT_EQ(g.points[1].back(), 27000 - 150 * 1000);
         // "%-23.23s%d点": the first 23 bytes of the ranking row, then the total.
         const std::string pad(10, ' ');
         EXPECT_EQ(g.rankingRows[0], sj("1位 alpha 0点") + pad + "177000" + sj("点"));
         EXPECT_EQ(g.rankingRows[1], sj("2位 bravo 0点") + pad + "-123000" + sj("点"));
         EXPECT_EQ(g.rankingRows[2],
                   sj("3位 charlie 0点") + std::string(8, ' ') + "27000" + sj("点"));
         for (const auto& h : g.hands)
             EXPECT_TRUE(h.ended);
     }},
    {"OneHundredThousandGames",
     [](BadInput& t) {
         ScoreText one;
         one.game(1);
         std::string text;
         text.reserve(one.bytes().size() * 100000);
         for (int i = 0; i < 100000; ++i)
             text += one.bytes();
         const auto r = t.score(text);
         const std::int64_t game = linesOfOneGame();
         EXPECT_EQ(r.gameCount, 100000u);
         EXPECT_EQ(r.lines, 100000 * game);
         ASSERT_EQ(r.games.size(), 200u);
         // Line numbers of 7 digits stay in the row's number field.
         const std::int64_t last = 99999 * game + 1;
         EXPECT_EQ(r.games.back().headerLine, last);
         EXPECT_EQ(r.gameRows.back().substr(0, 8), std::to_string(last) + ":");
         EXPECT_EQ(r.games.back().points[0].back(), 28000);
     }},

    // --- the settings file --------------------------------------------------------------------
    {"SettingsGarbage",
     [](BadInput& t) {
         const auto r = t.settings(randomBytes(4096, 77));
         EXPECT_EQ(r.read, app::Settings{});
         EXPECT_EQ(r.reread, r.read);
     }},
    {"SettingsHugeNumbers",
     [](BadInput& t) {
         const auto r = t.settings("[Window]\r\nLeft=99999999999\r\nTop=-2147483649\r\n"
                                   "[System]\r\nUserCheck=4294967296\r\n"
                                   "[Control]\r\nTime=2147483647\r\n");
         EXPECT_EQ(r.read.left, app::Settings::kDesignedLeft);
         EXPECT_EQ(r.read.top, app::Settings::kDesignedTop);
         EXPECT_FALSE(r.read.userCheck);
         EXPECT_EQ(r.read.time, 3000);
         EXPECT_EQ(r.reread, r.read);
     }},
    {"SettingsUnknownKeys",
     [](BadInput& t) {
         // Ignored when read, and still in the file after the program wrote its own keys.
         const auto r = t.settings("[Window]\r\nLeft=10\r\nWidth=800\r\n[Extra]\r\nfoo=bar\r\n");
         EXPECT_EQ(r.read.left, 10);
         EXPECT_NE(r.saved.find("Width=800\r\n"), std::string::npos);
         EXPECT_NE(r.saved.find("[Extra]\r\nfoo=bar\r\n"), std::string::npos);
         EXPECT_EQ(r.reread, r.read);
     }},
    {"SettingsInvalidCp932",
     [](BadInput& t) {
         // Bytes that are no CP932 text stay byte for byte.
         const auto r = t.settings("[System]\r\nUser=ab\x81\r\nLoad=\xFF\xFE\x80\\\r\n");
         EXPECT_EQ(r.read.user, "ab\x81");
         EXPECT_EQ(r.read.load, "\xFF\xFE\x80\\");
         EXPECT_EQ(r.reread, r.read);
     }},
    {"SettingsInvalidCp932ThroughTheProgram",
     [](BadInput& t) {
         // The window keeps the texts of the file in its controls; closing it must write back
         // what it read, also where the bytes are no CP932 text.
         const auto r =
             t.programSettings("[System]\r\nUser=ab\x81\r\nLoad=/data/\x82\r\n[Options]\r\n"
                               "\x83\x8D\x83\x93=/s/\xFF.wav\r\n"); // ロン
         EXPECT_EQ(r.read.user, "ab\x81");
         EXPECT_EQ(r.reread.user, r.read.user);
         EXPECT_EQ(r.reread.load, r.read.load);
         EXPECT_EQ(r.reread.waves, r.read.waves);
     }},
    {"SettingsWithoutLineEnds",
     [](BadInput& t) {
         const auto r = t.settings("[Control]\r\nTime=250");
         EXPECT_EQ(r.read.time, 250);
         const auto one = t.settings("Time=250");
         EXPECT_EQ(one.read, app::Settings{}); // a key before any section is nobody's
     }},

    // --- the tile bitmap ----------------------------------------------------------------------
    {"BitmapMissing",
     [](BadInput& t) {
         const auto r = t.sheet(t.missing("none.bmp"));
         EXPECT_FALSE(r.loaded);
         EXPECT_FALSE(r.error.isEmpty());
         EXPECT_EQ(r.sheet.image(), render::test::codedSheetImage()); // the old picture stays
     }},
    {"BitmapTruncated",
     [](BadInput& t) {
         // Refused like any bitmap that is not valid: a picture of part of a file would show
         // memory the file never filled. Whole files of the same kinds load.
         const auto topDown = [](std::string bmp) {
             const std::uint32_t h = 0u - 320u; // height -320: rows stored top down
             for (int i = 0; i < 4; ++i)
                 bmp[22 + static_cast<std::size_t>(i)] = static_cast<char>((h >> (8 * i)) & 0xFF);
             return bmp;
         };
         const struct {
             const char* kind;
             std::string whole;
             std::size_t cut; // bytes taken off the end
         } kinds[] = {
             {"24-bit, half", fuzz::BmpWriter::plain(360, 320, 24, grey), 0},
             {"24-bit, one byte short", fuzz::BmpWriter::plain(360, 320, 24, grey), 1},
             {"24-bit top down, one row short", topDown(fuzz::BmpWriter::plain(360, 320, 24, grey)),
              360 * 3},
             {"8-bit, one byte short", fuzz::BmpWriter::plain(360, 320, 8, grey), 1},
             {"8-bit run lengths, half", fuzz::BmpWriter::rle8(360, 320, grey), 0},
         };
         for (const auto& k : kinds) {
             SCOPED_TRACE(k.kind);
             const auto whole = t.sheet(t.file("whole.bmp", k.whole));
             EXPECT_TRUE(whole.loaded) << whole.error.toStdString();
             std::string bmp = k.whole;
             bmp.resize(k.cut == 0 ? bmp.size() / 2 : bmp.size() - k.cut);
             const auto r = t.sheet(t.file("short.bmp", bmp));
             EXPECT_FALSE(r.loaded);
             EXPECT_FALSE(r.error.isEmpty());
             EXPECT_EQ(r.sheet.image(), render::test::codedSheetImage());
         }
     }},
    {"BitmapNotABitmap",
     [](BadInput& t) {
         const auto r = t.sheet(t.file("text.bmp", "this is not a picture\r\n"));
         EXPECT_FALSE(r.loaded);
         EXPECT_FALSE(r.error.isEmpty());
         EXPECT_EQ(r.sheet.image(), render::test::codedSheetImage());
     }},
    {"BitmapOneByOne",
     [](BadInput& t) {
         // Loads, but holds no whole cell: every tile draws as nothing.
         const auto r = t.sheet(t.file("dot.bmp", fuzz::BmpWriter::plain(1, 1, 24, grey)));
         EXPECT_TRUE(r.loaded);
         EXPECT_FALSE(r.sheet.isComplete());
         EXPECT_EQ(BadInput::tracedTable(r.sheet), BadInput::tracedTable(render::TileSheet{}));
     }},
    {"BitmapThirtyThousandSquare",
     [](BadInput& t) {
         // 30000 x 30000 pixels would take 3.6 GB: refused with a message, not allocated.
         const auto r = t.sheet(t.file("huge.bmp", fuzz::BmpWriter::headerOnly(30000, 30000, 24)));
         EXPECT_FALSE(r.loaded);
         EXPECT_FALSE(r.error.isEmpty());
         EXPECT_EQ(r.sheet.image(), render::test::codedSheetImage());
     }},

    // --- wave files -----------------------------------------------------------------------------
    {"WaveMissing",
     [](BadInput& t) {
         const auto r = t.cue(QString::fromStdString(t.missing("none.wav").string()), 2);
         EXPECT_TRUE(r.reports.empty());
         EXPECT_EQ(r.statesSeen, 0); // skipped: the player is not even asked
         EXPECT_EQ(r.state, 0);
     }},
    {"WaveEmpty",
     [](BadInput& t) {
         // Reported once, and the cues go back to idle so the next cue is not lost.
         const auto r = t.cue(QString::fromStdString(t.file("empty.wav", "").string()), 2);
         EXPECT_EQ(r.reports.size(), 1u);
         EXPECT_EQ(r.statesSeen, 2);
         EXPECT_EQ(r.state, 0);
     }},
    {"WaveNotAudio",
     [](BadInput& t) {
         const auto r =
             t.cue(QString::fromStdString(t.file("text.wav", randomBytes(20000, 5)).string()), 2);
         EXPECT_EQ(r.reports.size(), 1u);
         EXPECT_EQ(r.statesSeen, 2);
         EXPECT_EQ(r.state, 0);
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, BadInput, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& p) { return p.param.name; });

} // namespace
} // namespace zuvex::test
