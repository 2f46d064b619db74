#include "support/fixture.h"

#include <fstream>
#include <locale>

namespace {

namespace fs = std::filesystem;

class LutFiles : public Paired {
protected:
    void Write(const std::string& content) const
    {
        std::ofstream(file, std::ios::binary) << content;
    }

    std::vector<fs::path> FolderContent() const
    {
        return {fs::directory_iterator(folder.Path()), {}};
    }

    /// Empty if the file is unusable.
    static Values Get(decltype(Get1DLut) get, const std::wstring& from)
    {
        Values lut(QUORVEX_LUT_3D_33_VALUES, 7);
        int count = -1;
        EXPECT_EQ(get(from.c_str(), lut.data(), &count), 1);
        EXPECT_EQ(std::count(lut.begin() + count, lut.end(), 7), QUORVEX_LUT_3D_33_VALUES - count);
        lut.resize(count);
        return lut;
    }

    const ScratchFolder folder;
    const fs::path file = folder.Path() / "lut.csv";
    const std::wstring path = file.wstring();
};

TEST_F(LutFiles, AreWrittenExactlyWhateverTheLocale)
{
    struct Grouping : std::numpunct<char> {
        std::string do_grouping() const override { return "\3"; }
    };
    const std::locale earlier = std::locale::global(std::locale(std::locale(), new Grouping));
    Values lut(1026, 65535);
    lut[1025] = 12;
    EXPECT_EQ(Save1DLut(path.c_str(), lut.data(), 1026), 1);
    std::locale::global(earlier);
    EXPECT_EQ(ContentOf(file), "65535, 65535, 0,\r\n65535, 12, 0,\r\n" +
                                   Repeat("65535, 0, 0,\r\n", 1021) + "65535, 0, 0\r\n");

    EXPECT_EQ(Save3DLut(path.c_str(), Values{1, 2, 3, 4}.data(), 4), 1);
    EXPECT_EQ(ContentOf(file),
              "3, 2, 1,\r\n0, 0, 4,\r\n" + Repeat("0, 0, 0,\r\n", 4910) + "0, 0, 0\r\n");

    EXPECT_EQ(Save1DLut(path.c_str(), nullptr, -1), 1);
    EXPECT_EQ(ContentOf(file), Repeat("0, 0, 0,\r\n", 1023) + "0, 0, 0\r\n");
    EXPECT_THAT(FolderContent(), ElementsAre(file));
}

TEST_F(LutFiles, SavingAndLoadingGivesTheSameTableForEveryModel)
{
    const Values lut1D = Noise(QUORVEX_LUT_1D_VALUES);
    EXPECT_EQ(Save1DLut(path.c_str(), lut1D.data(), 1 << 30), 1);
    EXPECT_EQ(Get(Get1DLut, path), lut1D);
    EXPECT_THAT(tv.TakeRequests(), IsEmpty());

    for (const int model : {0, 1, 2, 3, 4, 7}) {
        SetModel(model);
        const Values lut = Noise(model == 3 || model == 4 ? 107811 : 14739, model);
        EXPECT_EQ(Save3DLut(path.c_str(), lut.data(), 1 << 30), 1);
        EXPECT_EQ(Get(Get3DLut, path), lut) << model;
        EXPECT_EQ(TakeValues(), lut) << model;

        const auto [first, last] = model >= 2 && model <= 4 ? std::pair(0, 2) : std::pair(2, 0);
        EXPECT_THAT(ContentOf(file),
                    testing::StartsWith(std::to_string(lut[first]) + ", " + std::to_string(lut[1]) +
                                        ", " + std::to_string(lut[last]) + ",\r\n"));
    }
}

TEST_F(LutFiles, FieldsAreReadLeniently)
{
    const std::pair<std::string, Values> cases[] = {
        {"1,2,3", {1, 2, 3}},
        {"\xEF\xBB\xBF"
         "1, 2, 3,\r",
         {1, 2, 3}},
        {"1, 2, 3, \t\r", {1, 2, 3}},
        {"", {0, 0, 0}},
        {"1, 2", {1, 2, 0}},
        {"1,,3", {1, 0, 3}},
        {"1, 2, 3, 4", {4, 2, 3}},
        {"1, 2, 3,,", {0, 2, 3}},
        {"-1, 70000, +12abc", {65535, 4464, 12}},
        {"99999999999999999999999, -2147483650, abc", {65535, 0, 0}},
        {"1.9, \xFF\x1A, 3", {1, 0, 3}},
        {"1," + std::string(200000, ' ') + "2,3", {1, 2, 3}},
    };
    for (const auto& [line, entry] : cases) {
        Write(line + Repeat("\n9,9,9", 1023));
        const Values lut = Get(Get1DLut, path);
        ASSERT_THAT(lut, testing::SizeIs(3072));
        EXPECT_EQ((Values{lut[0], lut[1024], lut[2048]}), entry) << line.substr(0, 50);
        EXPECT_EQ(lut.back(), 9);
    }
}

TEST_F(LutFiles, AnUnusableFileChangesAndSendsNothing)
{
    const Values lut = Noise(QUORVEX_LUT_1D_VALUES);
    Write1DLut(lut.data(), QUORVEX_LUT_1D_VALUES);
    tv.TakeRequest();

    const auto expectUnusable = [](const std::wstring& name) {
        EXPECT_EQ(Load1DLut(name.c_str()), 0);
        EXPECT_EQ(Load3DLut(0, name.c_str()), 0);
        EXPECT_THAT(Get(Get1DLut, name), IsEmpty());
        EXPECT_THAT(Get(Get3DLut, name), IsEmpty());
    };
    expectUnusable(path);
    expectUnusable(L"");
    expectUnusable(folder.Path().wstring());

    const Values noise = Noise(50000);
    const std::string rubbish(reinterpret_cast<const char*>(noise.data()), 2 * noise.size());
    for (const std::string& content :
         {std::string(), rubbish, Repeat("1,2,3\n", 1023), Repeat("1,2,3\r\n", 1024) + "\r\n",
          Repeat("1,2,3\n", 4912), Repeat("1,2,3\n", 35937)}) {
        Write(content);
        expectUnusable(path);
    }

    Write(Repeat("1,2,3\n", 1023));
    fs::resize_file(file, 33 << 20); // The right number of lines, but the last has no end in sight.
    EXPECT_EQ(Load1DLut(path.c_str()), 0);

    EXPECT_THAT(tv.TakeRequests(), IsEmpty());
    Write1DLut(nullptr, 0);
    EXPECT_EQ(TakeValues(), lut);
}

TEST_F(LutFiles, A3DFileGoesOutUnderTheLast3DName)
{
    Write(Repeat("1,2,3\n", 4913));
    const auto nameOfLoadedTable = [&] {
        const float matrix[9] = {};
        SendCSCMatrix(L"MATRIX", matrix);
        WriteUniformity(nullptr, 0, 1);
        tv.TakeRequests();
        EXPECT_EQ(Load3DLut(-5, path.c_str()), 1);
        return TakeCommand();
    };
    EXPECT_EQ(nameOfLoadedTable(), "");
    Write3DLut(L"WRITTEN", Noise(QUORVEX_LUT_3D_17_VALUES).data(), 0);
    EXPECT_EQ(nameOfLoadedTable(), "WRITTEN_3D_LUT_DATA");
    LoadPreMade3DLut(L"MADE", 3, 0);
    EXPECT_EQ(nameOfLoadedTable(), "MADE_3D_LUT_DATA");

    Create(); // Unconnected: the result tells of the file.
    fake::TakeTrace();
    EXPECT_EQ(Load3DLut(0, path.c_str()), 1);
    EXPECT_THAT(fake::TakeTrace(), ElementsAre(kSendFailureBox));
}

TEST_F(LutFiles, APathNamesExactlyTheHostsFile)
{
    // The low bytes of these characters are a slash and a NUL.
    const std::wstring name = folder.Path().wstring() + L"/a\u012Fb\u0100\U0001F4FA.csv";
    const Values lut = Noise(QUORVEX_LUT_1D_VALUES);
    EXPECT_EQ(Save1DLut(name.c_str(), lut.data(), QUORVEX_LUT_1D_VALUES), 1);
    EXPECT_THAT(FolderContent(),
                ElementsAre(folder.Path() / fs::u8path("a\xC4\xAF"
                                                       "b\xC4\x80\xF0\x9F\x93\xBA.csv")));
    EXPECT_EQ(Get(Get1DLut, name), lut);
}

TEST_F(LutFiles, ASaveThatCannotBeginFails)
{
    for (const fs::path& name : {folder.Path(), folder.Path() / "missing" / "lut.csv", fs::path()})
        EXPECT_EQ(Save1DLut(name.wstring().c_str(), nullptr, 0), 0) << name;
    EXPECT_THAT(FolderContent(), IsEmpty());
}

// Needs a limit on the size of files, which its own entry in CMakeLists.txt sets.
TEST_F(LutFiles, DISABLED_ASaveThatRunsOutOfRoomKeepsTheEarlierFile)
{
    SetModel(3);
    const Values lut = Noise(QUORVEX_LUT_3D_33_VALUES);
    EXPECT_EQ(Save3DLut(path.c_str(), lut.data(), QUORVEX_LUT_3D_33_VALUES), 0);
    EXPECT_THAT(FolderContent(), IsEmpty());

    Write("hours of measurement");
    for (const bool inUse : {false, true}) { // On Windows, a file in use is written in place.
        const std::ifstream reader(inUse ? file : fs::path());
        EXPECT_EQ(Save3DLut(path.c_str(), lut.data(), QUORVEX_LUT_3D_33_VALUES), 0);
        EXPECT_EQ(ContentOf(file), "hours of measurement");
        EXPECT_THAT(FolderContent(), ElementsAre(file));
    }
}

} // namespace
