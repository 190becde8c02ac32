// Bad tile bitmaps: missing, cut, not a picture, too small or too large to hold.
#include "../../fuzz/BmpWriter.h"
#include "../render/CodedSheet.h"
#include "BadInputTable.h"
#include "ScoreText.h"

#include "render/HandPicture.h"
#include "render/TileSheet.h"
#include "score/PasteText.h"

namespace zuvex::test {
namespace {

class BadTileBitmap : public BadInputTable<BadTileBitmap> {
public:
    // The tile bitmap, loaded over a sheet that already holds the coded picture.
    struct SheetRun {
        bool loaded = false;
        QString error;
        render::TileSheet sheet;
    };
    SheetRun sheet(const std::filesystem::path& file) {
        SheetRun run;
        run.sheet = render::test::codedSheet();
        run.loaded = run.sheet.load(QString::fromStdString(file.string()), &run.error);
        return run;
    }
    // The picture at the end of the standard hand drawn from sheet, every position painted on
    // the way.
    static QImage tracedTable(const render::TileSheet& sheet) {
        ScoreText t;
        t.hand();
        std::vector<std::string> record = score::PasteText::splitLines(t.bytes());
        render::HandPicture picture;
        picture.setSheet(sheet);
        render::LabelData labels;
        labels.handRecord = record;
        labels.players = {"a", "b", "c", "d"};
        picture.setLabels(labels);
        EXPECT_TRUE(picture.start(record, false));
        const int moves = static_cast<int>(picture.model().moves().size());
        for (int k = 0; k <= moves; ++k) // kept inside the hand's moves
            picture.show(k);
        EXPECT_TRUE(picture.model().state().ended);
        return picture.image();
    }
};

TEST_P(BadTileBitmap, HasItsDefinedOutcome) {
    checkRow();
}

std::uint32_t grey(int x, int y) {
    return static_cast<std::uint32_t>((x * 7 + y * 13) & 0xFF) * 0x010101u;
}

const BadTileBitmap::Row kRows[] = {
    {"BitmapMissing",
     [](BadTileBitmap& t) {
         const auto r = t.sheet(t.missing("none.bmp"));
         EXPECT_FALSE(r.loaded);
         EXPECT_FALSE(r.error.isEmpty());
         EXPECT_EQ(r.sheet.image(), render::test::codedSheetImage()); // the old picture stays
     }},
    {"BitmapTruncated",
     [](BadTileBitmap& t) {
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
     [](BadTileBitmap& t) {
         const auto r = t.sheet(t.file("text.bmp", "this is not a picture\r\n"));
         EXPECT_FALSE(r.loaded);
         EXPECT_FALSE(r.error.isEmpty());
         EXPECT_EQ(r.sheet.image(), render::test::codedSheetImage());
     }},
    {"BitmapOneByOne",
     [](BadTileBitmap& t) {
         // Loads, but holds no whole cell: every tile draws as nothing.
         const auto r = t.sheet(t.file("dot.bmp", fuzz::BmpWriter::plain(1, 1, 24, grey)));
         EXPECT_TRUE(r.loaded);
         EXPECT_FALSE(r.sheet.isComplete());
         EXPECT_EQ(BadTileBitmap::tracedTable(r.sheet),
                   BadTileBitmap::tracedTable(render::TileSheet{}));
         // (and the picture shows tiles from a sheet that holds them)
         EXPECT_NE(BadTileBitmap::tracedTable(render::test::codedSheet()),
                   BadTileBitmap::tracedTable(render::TileSheet{}));
     }},
    {"BitmapThirtyThousandSquare",
     [](BadTileBitmap& t) {
         // 30000 x 30000 pixels would take 3.6 GB: refused with a message, not allocated.
         const auto r = t.sheet(t.file("huge.bmp", fuzz::BmpWriter::headerOnly(30000, 30000, 24)));
         EXPECT_FALSE(r.loaded);
         EXPECT_FALSE(r.error.isEmpty());
         EXPECT_EQ(r.sheet.image(), render::test::codedSheetImage());
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, BadTileBitmap, ::testing::ValuesIn(kRows), BadTileBitmap::rowName);

} // namespace
} // namespace zuvex::test
