// What only the Linux backend does: prompts and lines for dialogs and boxes, and its saves.
#include "api/default_address.h"
#include "library/library.h"
#include "support/helpers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using testing::StartsWith;

constexpr uid_t kNobody = 65534;

// Reads the flags first, so that only the append-only bit changes. A folder that cannot be opened
// makes the first ioctl fail, and the result is false. Setting the flag takes root and a file
// system that supports it.
bool SetAppendOnly(const fs::path& folder, bool on)
{
    const int descriptor = open(folder.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    const bool known = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
    const bool set = known && ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    close(descriptor);
    return set;
}

class Linux : public testing::Test {
protected:
    /// Runs an export with this on standard input, and keeps what it prints.
    int Typing(const std::string& input, int (*dialog)(void*))
    {
        const fs::path file = folder.Path() / "input";
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // stdin is reopened on it. Where the text ends, the dialog meets the end of input.
        std::ofstream(file) << input;
        EXPECT_NE(std::freopen(file.c_str(), "r", stdin), nullptr);
        testing::internal::CaptureStderr();
        const int result = dialog(nullptr);
        printed = testing::internal::GetCapturedStderr();
        return result;
    }

    /// Saves a 1D table of zeros, not as root, who may write anywhere.
    int SaveAsAUser(const fs::path& file)
    {
        CALL(library, CreateLGSJ9500Client)(L"", L"");
        // Only the effective user changes, so root can be restored afterwards. For an ordinary
        // user both calls set what is already set.
        const uid_t user = geteuid();
        EXPECT_EQ(seteuid(user == 0 ? kNobody : user), 0);
        const int result = CALL(library, Save1DLut)(file.wstring().c_str(), nullptr, 0);
        EXPECT_EQ(seteuid(user), 0);
        return result;
    }

    const ScratchFolder folder;
    const Library library;
    sim::Television tv;
    std::string printed;
};

TEST_F(Linux, DialogsReadALineForEachField)
{
    const auto addressDialog = CALL(library, ConnectIPDialog);
    const std::wstring proposed = api::kDefaultAddress;
    const std::string prompts =
        "IP Address [" + std::string(proposed.begin(), proposed.end()) + "]: \nPort [3000]: \n";

    // The input ends before the port line, which counts as cancelling and gives 2. An empty line
    // is different: it takes the proposed value, as the next case shows for the port.
    EXPECT_EQ(Typing(tv.Address() + "\n", addressDialog), 2);
    EXPECT_EQ(printed, prompts);

    EXPECT_EQ(Typing(tv.Address() + "\n\n", addressDialog), 0); // Nothing listens on port 3000.
    EXPECT_THAT(printed,
                StartsWith(prompts + "ERROR: Connection problem.  Is ip address correct?: "));

    // The carriage return is dropped, the PIN may contain a dash, and the last line needs no line
    // break.
    EXPECT_EQ(Typing(tv.Address() + "\r\n" + tv.Port() + "\n0048-2913", addressDialog), 1);
    EXPECT_EQ(printed, prompts + "Enter PIN: \n");

    // An empty PIN line is a failure, 0, while the end of input is a cancel, 2.
    EXPECT_EQ(Typing("\n", CALL(library, PinDialog)), 0);
    EXPECT_EQ(Typing("", CALL(library, PinDialog)), 2);
}

TEST_F(Linux, TheConnectionWaitsForNoAcknowledgement)
{
    CALL(library, CreateLGSJ9500Client)(Wide(tv.Address()).c_str(), Wide(tv.Port()).c_str());
    // Without a key the result is -1, but the connection stays open, and that is enough for the
    // search below.
    ASSERT_EQ(CALL(library, Connect)(nullptr), -1);

    int noDelay = 0;
    // The library runs in this process, so its socket is among these descriptors. Its peer is the
    // television's address and port, whereas a socket accepted by a server has the client's port
    // as its peer. If none matches, noDelay stays 0 and the test fails.
    for (int socket = 0; socket < 1024; ++socket) {
        sockaddr_in peer{};
        socklen_t size = sizeof peer;
        if (getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &size) == 0 &&
            peer.sin_addr.s_addr == inet_addr(tv.Address().c_str()) &&
            std::to_string(ntohs(peer.sin_port)) == tv.Port()) {
            // getpeername has overwritten the size, so it must be set again for the option.
            size = sizeof noDelay;
            getsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, &size);
        }
    }
    EXPECT_EQ(noDelay, 1);
}

TEST_F(Linux, TheExitStillFlushesTheHostsStreams)
{
    const fs::path output = folder.Path() / "output";
    // The host writes "left" without flushing it. Redirected to a file, the word arrives only if
    // the exit still flushes the streams.
    RunProgram("leaving-host exit " + tv.Address() + " " + tv.Port() + " >" + output.string());
    EXPECT_EQ(ContentOf(output), "left");
}

TEST_F(Linux, ASaveGoesThroughLinksAndKeepsPermissions)
{
    CALL(library, CreateLGSJ9500Client)(L"", L"");
    const fs::path file = folder.Path() / "private.csv";
    const fs::path link = folder.Path() / "link.csv";
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    std::ofstream(file) << "earlier";
    fs::permissions(file, ownerOnly);
    // The link holds a bare file name, which is resolved from the link's own folder.
    fs::create_symlink(file.filename(), link);

    EXPECT_EQ(CALL(library, Save1DLut)(link.wstring().c_str(), nullptr, 0), 1);
    EXPECT_TRUE(fs::is_symlink(link));
    // The target now loads as a table, so the save reached it and did not stop at the link.
    EXPECT_EQ(CALL(library, Load1DLut)(file.wstring().c_str()), 1);
    EXPECT_EQ(fs::status(file).permissions(), ownerOnly);
}

TEST_F(Linux, ASaveReplacesNeitherAPipeNorAReadOnlyFile)
{
    CALL(library, CreateLGSJ9500Client)(L"", L"");
    const fs::path pipe = folder.Path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opening both ends does not block on Linux, and it gives the pipe a reader, so the save need
    // not wait for one.
    const std::fstream bothEnds(pipe);
    EXPECT_EQ(CALL(library, Save1DLut)(pipe.wstring().c_str(), nullptr, 0), 1);
    EXPECT_TRUE(fs::is_fifo(pipe));

    const fs::path file = folder.Path() / "read-only.csv";
    std::ofstream(file) << "earlier";
    fs::permissions(file, fs::perms::owner_read);
    // Anyone may create and rename files here, so a draft could take the file's place. The refusal
    // has to come from the file's own permissions.
    fs::permissions(folder.Path(), fs::perms::all);
    EXPECT_EQ(SaveAsAUser(file), 0);
    EXPECT_EQ(ContentOf(file), "earlier");
}

TEST_F(Linux, ASaveWritesInPlaceWhereTheFolderRefusesTheDraftOrTheRename)
{
    const fs::path file = folder.Path() / "lut.csv";
    fs::permissions(folder.Path(), fs::perms::all);
    ASSERT_EQ(SaveAsAUser(file), 1);
    // This save into an open folder gives the content that each in-place save must match.
    const std::string table = ContentOf(file);

    // In a sticky folder, only a file's owner may replace it.
    for (const auto& [folderMode, fileMode, size] :
         {std::tuple(0555, 0666, 7), std::tuple(0555, 0222, 50000), std::tuple(01777, 0666, 7)}) {
        fs::remove(file);
        // A folder of mode 0555 admits no draft. In the sticky one the draft can be made, but when
        // root runs the test, the other user may not rename it over root's file. Mode 0222 lets
        // the saver write the file but not read it, and the 50000 bytes must leave no tail behind
        // the table.
        std::ofstream(file) << std::string(size, 'x');
        fs::permissions(file, fs::perms(fileMode));
        fs::permissions(folder.Path(), fs::perms(folderMode));
        EXPECT_EQ(SaveAsAUser(file), 1);

        // Opens everything again so that the file can be read here and removed in the next round.
        fs::permissions(folder.Path(), fs::perms::all);
        fs::permissions(file, fs::perms::all);
        EXPECT_TRUE(ContentOf(file) == table);
        // Only the file itself remains, so a draft that could not be renamed was removed.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
    }
}

TEST_F(Linux, ASaveLeavesNoDraftInAFolderThatOnlyGrows)
{
    CALL(library, CreateLGSJ9500Client)(L"", L"");
    const fs::path earlier = folder.Path() / "earlier.csv";
    const fs::path fresh = folder.Path() / "fresh.csv";
    std::ofstream(earlier) << "earlier";
    if (!SetAppendOnly(folder.Path(), true))
        GTEST_SKIP() << "an append-only folder takes root, and a file system that has them";

    // In an append-only folder files can be created but not removed or renamed, so a draft would
    // stay for good. Both an existing and a new file must therefore be written directly.
    for (const fs::path& file : {earlier, fresh}) {
        EXPECT_EQ(CALL(library, Save1DLut)(file.wstring().c_str(), nullptr, 0), 1) << file;
        EXPECT_EQ(CALL(library, Load1DLut)(file.wstring().c_str()), 1) << file;
    }
    // The flag has to go before the scratch folder can be emptied. The checks above are not
    // assertions that return, so a failed one still reaches this line.
    EXPECT_TRUE(SetAppendOnly(folder.Path(), false));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 2);
}

TEST_F(Linux, ASaveInPlaceThatRunsOutOfRoomPutsTheEarlierContentBack)
{
    const fs::path file = folder.Path() / "lut.csv";
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit drops to 4000 bytes. The hard limit stays, so that the usual one can be
    // set again.
    const rlimit tight{4000, usual.rlim_max};
    // By default this signal ends the process. Ignored, it lets the write fail with an error that
    // the save can handle.
    std::signal(SIGXFSZ, SIG_IGN);

    for (const auto& [fileMode, size] :
         {std::pair(0666, 7), std::pair(0666, 50000), std::pair(0222, 7)}) {
        const std::string earlier(size, 'x');
        std::ofstream(file) << earlier;
        fs::permissions(file, fs::perms(fileMode));
        // No draft can be made here, so the save has to write in place.
        fs::permissions(folder.Path(), fs::perms(0555));
        setrlimit(RLIMIT_FSIZE, &tight);
        const int result = SaveAsAUser(file);
        setrlimit(RLIMIT_FSIZE, &usual);

        fs::permissions(folder.Path(), fs::perms::all);
        fs::permissions(file, fs::perms::all);
        EXPECT_EQ(result, 0);
        // The 50000-byte file is itself over the limit: whatever is cut off beyond byte 4000 could
        // not be written back. The write-only file cannot be read by the saver and must still come
        // out unchanged.
        EXPECT_TRUE(ContentOf(file) == earlier) << size;
    }
}

} // namespace
