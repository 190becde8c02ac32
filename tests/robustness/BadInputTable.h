#pragma once
// The bad-input tables of the readers: each row feeds one kind of broken or extreme input to a
// reader and states its outcome, a clear message or a defined result. Each reader's table has its
// own file and fixture (BadScoreTextTest, BadSettingsTest, BadTileBitmapTest, BadWaveFileTest);
// this is what they share: a row, and a folder the inputs are written to.
#include "ScoreText.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

namespace zuvex::test {

template <class Fixture> struct BadInputRow {
    const char* name;
    std::function<void(Fixture&)> check;
};

// ctest lists a row by its name, not by its bytes.
template <class Fixture> void PrintTo(const BadInputRow<Fixture>& row, std::ostream* os) {
    *os << row.name;
}

// The fixture of one reader's table (Self: that fixture): a fresh folder for each row.
template <class Self> class BadInputTable : public ::testing::TestWithParam<BadInputRow<Self>> {
public:
    using Row = BadInputRow<Self>;

    std::filesystem::path file(const std::string& name, std::string_view bytes) const {
        const std::filesystem::path p = missing(name);
        std::ofstream f(p, std::ios::binary);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        EXPECT_TRUE(f.good()) << p;
        return p;
    }
    // A path in the folder where nothing is.
    std::filesystem::path missing(const std::string& name) const {
        return std::filesystem::path(dir_.path().toStdString()) / name;
    }
    QString folder() const { return dir_.path(); }

    // Runs the row's check; a table's TEST_P calls it.
    void checkRow() {
        ASSERT_TRUE(dir_.isValid());
        this->GetParam().check(static_cast<Self&>(*this));
    }

    // gtest's name of a row.
    static std::string rowName(const ::testing::TestParamInfo<Row>& p) { return p.param.name; }

private:
    QTemporaryDir dir_;
};

inline std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(gen() & 0xFF);
    return s;
}

} // namespace zuvex::test
