// Times the library against the least that the same work could take, and watches its resources.
//
//     quorvex-bench ADDRESS PORT TLS-ADDRESS CLIENT-KEY [--benchmark_...]
//
// scripts/bench runs it against two simulated televisions.
#include "client/base64.h"
#include "client/sj9500.h"
#include "quorvex.h"

#include <benchmark/benchmark.h>
#include <cpprest/ws_client.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

namespace {

namespace fs = std::filesystem;
namespace ws = web::websockets::client;
using Work = std::function<void()>;

// An odd number, so that the median is one measured call and not the mean of two.
constexpr int kTimedCalls = 601;
// These rounds come before the first reading, so that what is set up once and then kept does not
// count as growth.
constexpr int kWarmUpRounds = 200;
constexpr int kGrowthRounds = 1000;
constexpr const char* kLutFile = "bench-33.csv";

// Throws, so that main ends the run with a message. A call that failed early would otherwise be
// timed as if it had done its work.
void Require(bool condition)
{
    if (!condition)
        throw std::runtime_error("a measured call failed");
}

// Widens character by character, which is right for ASCII only.
std::wstring Wide(const std::string& ascii)
{
    return {ascii.begin(), ascii.end()};
}

/// Sends a ready-made text and awaits a message, and does nothing else.
class BareClient {
public:
    explicit BareClient(const std::string& uri)
    {
        m_client.set_message_handler([this](const auto&) { m_replied.Set(); });
        m_client.connect(uri).get();
    }

    void Exchange(const std::string& text)
    {
        ws::websocket_outgoing_message message;
        message.set_utf8_message(text);
        // Must come before the send. Afterwards it could wipe out a quick reply, and the wait
        // would run into its 30 seconds.
        m_replied.Reset();
        m_client.send(std::move(message)).get();
        Require(m_replied.WaitFor(std::chrono::seconds(30)));
    }

private:
    // Declared before the client and so destroyed after it, because the message handler uses the
    // event for as long as the client lives.
    platform::Event m_replied;
    ws::websocket_callback_client m_client;
};

// The values go in as their bytes in memory, two for each. On a little-endian machine {50} is the
// bytes 32 00 in hex, which gives "MgA=" and a dataCount of 1. The command is inserted without
// escaping, so it must hold no quotes or backslashes.
std::string RequestText(int id, const std::string& command,
                        const std::vector<std::uint16_t>& values)
{
    return R"({"id":)" + std::to_string(id) + R"(,"payload":{"command":")" + command +
           R"(","data":")" +
           LG::EncodeBase64(reinterpret_cast<const std::uint8_t*>(values.data()),
                            2 * values.size()) +
           R"(","dataCount":)" + std::to_string(values.size()) +
           R"(,"dataOpt":1,"dataType":"unsigned integer16","picMode":"","profileNo":0,)"
           R"("programID":1},"type":"request","uri":"palm://externalpq/setExternalPqData"})";
}

// Send3DLut reports success without sending, so Load3DLut can be timed without a connection. That
// is why the address and port can stay empty.
struct ClientThatOnlyReads : LG::CLGSJ9500 {
    ClientThatOnlyReads() : CLGSJ9500(L"", L"") { CLG::SetModel(3); }
    int Send3DLut() override { return 1; }
};

// The reference for reading a file: one read, then one pass over the text. The file must hold as
// many numbers as `values`, with a single character between them, since the step past the comma
// does not look at what it skips.
void ReadWithStrtol(std::vector<std::uint16_t>& values)
{
    std::string text(fs::file_size(kLutFile), '\0');
    std::ifstream(kLutFile).read(text.data(), static_cast<std::streamsize>(text.size()));
    char* next = text.data();
    for (std::uint16_t& value : values) {
        value = static_cast<std::uint16_t>(std::strtol(next, &next, 10));
        ++next; // The comma.
    }
    // Keeps the compiler from dropping work whose result is not otherwise used here.
    benchmark::DoNotOptimize(values.data());
}

// `limit` is the highest ratio of work to reference that is wanted. It is printed beside the
// measured ratio and not enforced.
struct Comparison {
    std::string name;
    double limit;
    Work work;
    Work reference;
};

/// Keeps the median of each benchmark, in microseconds, and prints nothing.
struct Medians : benchmark::BenchmarkReporter, std::map<std::string, double> {
    bool ReportContext(const Context& /*context*/) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // The single runs arrive here too and are passed over. The key is the plain name given
            // to Register, without the suffix for the aggregate, so PrintRatios can look it up.
            if (run.aggregate_name == "median")
                (*this)[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
};

/// Times each call by itself, since one stall would distort the mean of a batch.
void Register(const std::string& name, const Work& work)
{
    // Holds a copy of `work`, because the benchmark runs only after Register has returned.
    // Whatever `work` itself refers to must still exist then.
    const auto repeat = [work](benchmark::State& state) {
        while (state.KeepRunning())
            work();
    };
    // One iteration in each repetition makes every sample a single call. Real time is used because
    // the calls mostly wait for the network, which CPU time would leave out.
    benchmark::RegisterBenchmark(name.c_str(), repeat)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(1)
        ->Repetitions(kTimedCalls);
}

void PrintRatios(const std::vector<Comparison>& comparisons)
{
    // The library keeps its list of benchmarks globally, so all are registered first and then run
    // in one go. A second call of this function would run the earlier ones again.
    for (const Comparison& comparison : comparisons) {
        Register(comparison.name, comparison.work);
        Register("reference for " + comparison.name, comparison.reference);
    }
    Medians medians;
    benchmark::RunSpecifiedBenchmarks(&medians);

    std::printf("%-34s %12s %12s %7s %8s\n", "median time", "Quorvex", "reference", "ratio",
                "at most");
    for (const Comparison& comparison : comparisons) {
        const double ours = medians[comparison.name];
        const double reference = medians["reference for " + comparison.name];
        std::printf("%-34s %9.0f us %9.0f us %7.2f %8.1f\n", comparison.name.c_str(), ours,
                    reference, ours / reference, comparison.limit);
    }
}

struct Resources {
    double megabytes;
    long threads;
    long files;
};

Resources ResourcesAfter(int rounds, const Work& work)
{
    for (int i = 0; i < rounds; ++i)
        work();
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // Ended threads linger in /proc.

    // The second number in statm is the resident size in pages: 2,560 pages of 4,096 bytes come to
    // about 10.5 MB.
    double size = 0;
    double residentPages = 0;
    std::ifstream("/proc/self/statm") >> size >> residentPages;
    // Listing the fd folder opens a descriptor that is counted too. It is in both readings, so it
    // cancels out in the difference.
    const auto entriesOf = [](const char* folder) {
        return std::distance(fs::directory_iterator(folder), {});
    };
    return {residentPages * getpagesize() / 1e6, entriesOf("/proc/self/task"),
            entriesOf("/proc/self/fd")};
}

void PrintGrowth(const char* name, const Work& work)
{
    // The two readings are 1,000 rounds apart, so one thread or file leaked in each round would
    // show as +1000. The limits in the printed text are not enforced.
    const Resources before = ResourcesAfter(kWarmUpRounds, work);
    const Resources after = ResourcesAfter(kGrowthRounds, work);
    std::printf("%-34s %+9.2f MB %+12ld %+7ld   5 MB, 0, 0\n", name,
                after.megabytes - before.megabytes, after.threads - before.threads,
                after.files - before.files);
}

void Run(const std::string& address, const std::string& port, const std::string& tlsAddress,
         const std::string& key)
{
    std::vector<std::uint16_t> lut(QUORVEX_LUT_3D_33_VALUES);
    // Fills the table with repeatable values from 0 to 4095 that jump about: index 1 gives 2481
    // and index 2 gives 866. As the multiplier is odd, 4,096 indices in a row hit each value once.
    for (std::size_t i = 0; i < lut.size(); ++i)
        lut[i] = static_cast<std::uint16_t>(i * 2654435761U % 4096);

    const Work connect = [&] {
        // Replaces the current client, so repeated rounds also exercise the release of the one
        // before.
        CreateLGSJ9500Client(Wide(address).c_str(), Wide(port).c_str());
        Require(Connect(Wide(key).c_str()) == 1);
    };
    const Work write3DLut = [&] { Require(Write3DLut(L"BT709", lut.data(), 0) == 1); };

    // The order matters: SetModel and Save3DLut need a current client, and the file must exist
    // before its reading is timed.
    connect();
    SetModel(3);
    Require(Save3DLut(Wide(kLutFile).c_str(), lut.data(), QUORVEX_LUT_3D_33_VALUES) == 1);

    BareClient bare("ws://" + address + ":" + port);
    const std::string lutText = RequestText(8, "BT709_3D_LUT_DATA", lut);
    const std::string brightnessText = RequestText(6, "BRIGHTNESS_UI_DATA", {50});
    ClientThatOnlyReads reader;
    const auto write1DLutTo = [&](const std::string& toAddress, const std::string& toPort) -> Work {
        // Connecting happens here, outside the timed call. The returned Work shares ownership of
        // the client and keeps it connected until the Work itself is gone.
        const auto client = std::make_shared<LG::CLGSJ9500>(Wide(toAddress), Wide(toPort));
        Require(client->Connect() == 1);
        return [&, client] { Require(client->Write1DLut(lut.data(), QUORVEX_LUT_1D_VALUES) == 1); };
    };
    PrintRatios({
        {"Write3DLut, 33 points", 1.5, write3DLut, [&] { bare.Exchange(lutText); }},
        {"SetBrightness", 1.5, [] { Require(SetBrightness(50) == 1); },
         [&] { bare.Exchange(brightnessText); }},
        {"reading a 33-point file", 2.5, [&] { Require(reader.Load3DLut(kLutFile) == 1); },
         [&] { ReadWithStrtol(lut); }},
        {"Write1DLut, TLS against plain", 2, write1DLutTo(tlsAddress, "3001"),
         write1DLutTo(address, port)},
    });

    std::printf("\n%-34s %12s %12s %7s   %s\n", "growth over 1,000 rounds", "resident", "threads",
                "files", "at most");
    PrintGrowth("Write3DLut, 33 points", write3DLut);
    PrintGrowth("create and connect", connect);
    // Needed because the slot that holds the current client does not destroy it at exit.
    ReleaseLGClient();
}

} // namespace

int main(int argc, char** argv)
try {
    // Removes the benchmark options that it recognises, so the count below covers only the program
    // name and its four arguments.
    benchmark::Initialize(&argc, argv);
    if (argc != 5)
        throw std::runtime_error("usage: quorvex-bench ADDRESS PORT TLS-ADDRESS CLIENT-KEY");
    Run(argv[1], argv[2], argv[3], argv[4]);
    return 0;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
}
