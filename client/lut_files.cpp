// LUT files: one table entry on each line, with CR LF line ends and no header.
//
//     0, 0, 0,
//     32, 30, 31,
//     ...
//     32736, 32700, 32736
//
// A 1D file has 1024 lines of R, G, B. A 3D file has a line for each entry, in the order that
// PlaceInEntry gives. Reading is lenient, and stored files rely on that: no field can make a file
// unusable.
#include "client/decimal.h"
#include "client/sj9500.h"
#include "platform/file.h"

#include <istream>

namespace LG {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kReadSize = 65536;

/// Forty times the largest real table. A file of something else must not fill the host's memory.
constexpr std::size_t kLargestFile = 32 << 20;

/// Presents the lines of a file one by one as a stream's buffer. The CR of a CR LF stays on its
/// line, where it is white space like any other.
class LineBuffer : public std::streambuf {
public:
    explicit LineBuffer(std::FILE* file) : m_file(file)
    {
        if (ReadMore() && m_text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0)
            m_next = kByteOrderMark.size();
    }

    /// False when no line is left.
    bool NextLine()
    {
        std::size_t end = m_text.find('\n', m_next);
        while (end == std::string::npos) {
            const std::size_t searched = m_text.size() - m_next;
            if (!ReadMore())
                break;
            end = m_text.find('\n', searched);
        }

        const std::size_t start = m_next;
        end = std::min(end, m_text.size());
        m_next = std::min(end + 1, m_text.size());
        setg(&m_text[start], &m_text[start], &m_text[end]);
        return m_next > start;
    }

    /// Whether the lines ended before the file did.
    bool Failed() const { return m_failed; }

private:
    /// Drops the lines already presented, and appends more of the file to the rest.
    bool ReadMore()
    {
        m_text.erase(0, m_next);
        m_next = 0;
        const std::size_t kept = m_text.size();
        m_text.resize(kept + kReadSize);
        const std::size_t read = m_failed ? 0 : std::fread(&m_text[kept], 1, kReadSize, m_file);
        m_text.resize(kept + read);
        m_bytesRead += read;
        m_failed = m_bytesRead > kLargestFile || std::ferror(m_file);
        return read > 0;
    }

    std::FILE* m_file;
    std::string m_text;
    std::size_t m_next = 0;
    std::size_t m_bytesRead = 0;
    bool m_failed = false;
};

/// Hands the file's lines to `parseRow`, and tells whether there were exactly `required`.
template <typename ParseRow>
bool ReadLines(const std::string& path, std::size_t required, ParseRow parseRow)
{
    const platform::File file = platform::OpenForReading(path);
    if (!file)
        return false;

    LineBuffer buffer(file.get());
    std::istream line(&buffer);
    std::size_t count = 0;
    for (; count <= required && buffer.NextLine() && !buffer.Failed(); ++count)
        parseRow(line);
    return count == required && !buffer.Failed();
}

/// A fourth field replaces the first, a fifth the second, and so on. Blanks after the last comma
/// are no field.
void SplitLine(std::istream& line, const std::array<std::string*, kChannels>& columns)
{
    std::streambuf& input = *line.rdbuf();
    for (std::size_t position = 0;; position = (position + 1) % kChannels) {
        int c = input.sbumpc();
        if (c == EOF)
            return;

        // Read into place, behind any earlier field, since it may yet turn out to be none.
        std::string& column = *columns[position];
        const std::size_t earlier = column.size();
        for (; c != ',' && c != EOF; c = input.sbumpc())
            column += static_cast<char>(c);

        if (c == EOF && std::all_of(&column[earlier], &column[column.size()], IsWhiteSpace))
            column.resize(earlier);
        else if (earlier > 0)
            column.erase(0, earlier);
    }
}

std::uint16_t ToValue(const std::string& field)
{
    return static_cast<std::uint16_t>(ParseDecimalLeniently(field));
}

/// `valueAt(line, position)` gives the numbers.
template <typename ValueAt>
int SaveLines(const std::string& path, std::size_t lines, ValueAt valueAt)
{
    std::string text;
    for (std::size_t line = 0; line < lines; ++line) {
        for (std::size_t position = 0; position < kChannels; ++position) {
            if (position > 0)
                text += ", ";
            text += std::to_string(valueAt(line, position));
        }
        text += line + 1 < lines ? ",\r\n" : "\r\n";
    }
    return platform::SaveFile(path, text) ? 1 : 0;
}

/// Returns the number of values.
template <typename Table>
int CopyToHost(const Table& table, std::uint16_t* out)
{
    std::copy(table.begin(), table.end(), out);
    return static_cast<int>(table.size());
}

} // namespace

int CLGSJ9500::Parse1DLutRow(std::istream& line)
{
    const ScopedLock lock(*this);
    LutRow& row = m_lut1DRows.emplace_back();
    SplitLine(line, {&row[0], &row[1], &row[2]});
    return 1;
}

int CLGSJ9500::Parse3DLutRow(std::istream& line)
{
    const ScopedLock lock(*this);
    LutRow& row = m_lut3DRows.emplace_back();
    SplitLine(line, {&row[2], &row[1], &row[0]});
    return 1;
}

int CLGSJ9500::Load1DLut(const std::string& path)
{
    const ScopedLock lock(*this);
    m_lut1DRows.clear();
    if (!ReadLines(path, kLut1DEntries, [this](std::istream& line) { Parse1DLutRow(line); }))
        return 0;

    for (std::size_t entry = 0; entry < kLut1DEntries; ++entry) {
        for (std::size_t channel = 0; channel < kChannels; ++channel)
            m_lut1D[channel * kLut1DEntries + entry] = ToValue(m_lut1DRows[entry][channel]);
    }
    return 1;
}

int CLGSJ9500::Load3DLut(const std::string& path)
{
    const ScopedLock lock(*this);
    const std::size_t entries = m_geometry.entryCount;
    m_lut3DRows.clear();
    if (!ReadLines(path, entries, [this](std::istream& line) { Parse3DLutRow(line); }))
        return 0;

    for (std::size_t entry = 0; entry < entries; ++entry) {
        for (std::size_t position = 0; position < kChannels; ++position) {
            m_lut3D[entry * kChannels + PlaceInEntry(m_model, position)] =
                ToValue(m_lut3DRows[entry][kChannels - 1 - position]);
        }
    }
    Send3DLut(); // The result tells of the file, not of the send.
    return 1;
}

int CLGSJ9500::Get1DLut(const std::string& path, std::uint16_t* out, int& count)
{
    const ScopedLock lock(*this);
    count = Load1DLut(path) ? CopyToHost(m_lut1D, out) : 0;
    return 1;
}

int CLGSJ9500::Get3DLut(const std::string& path, std::uint16_t* out, int& count)
{
    const ScopedLock lock(*this);
    count = Load3DLut(path) ? CopyToHost(m_lut3D, out) : 0;
    return 1;
}

int CLGSJ9500::Save1DLut(const std::string& path, const std::uint16_t* table, int count)
{
    const ScopedLock lock(*this);
    Lut1DTable values{};
    if (!CopyFromHost(table, count, values))
        return 0;
    return SaveLines(path, kLut1DEntries, [&](std::size_t entry, std::size_t channel) {
        return values[channel * kLut1DEntries + entry];
    });
}

int CLGSJ9500::Save3DLut(const std::string& path, const std::uint16_t* table, int count)
{
    const ScopedLock lock(*this);
    Lut3DBuffer values(m_geometry.valueCount);
    if (!CopyFromHost(table, count, values))
        return 0;
    return SaveLines(path, m_geometry.entryCount, [&](std::size_t entry, std::size_t position) {
        return values[entry * kChannels + PlaceInEntry(m_model, position)];
    });
}

} // namespace LG
