// The table by which the unwinder finds a code address's unwind record, in every program we build.
//
// The unwinder searches a sorted table of record starts for the last one at or before the address. A record that
// covers no code, such as the compiler leaves for the empty cold part of a function, must not be in that table: where
// it starts where a real record starts and sorts after it, the search finds it instead, reports the address as having
// no record, and an exception thrown there ends the program although a caller would catch it. Some linkers put such
// records into the table; the build must not use them.

#include <gtest/gtest.h>

#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// How the unwind records give a pointer: the low half its format, the high half what it is counted from.
constexpr std::uint8_t DW_EH_PE_absptr = 0x00;
constexpr std::uint8_t DW_EH_PE_udata4 = 0x03;
constexpr std::uint8_t DW_EH_PE_udata8 = 0x04;
constexpr std::uint8_t DW_EH_PE_sdata4 = 0x0b;
constexpr std::uint8_t DW_EH_PE_sdata8 = 0x0c;
constexpr std::uint8_t DW_EH_PE_pcrel = 0x10;
constexpr std::uint8_t DW_EH_PE_datarel = 0x30;
constexpr std::uint8_t DW_EH_PE_omit = 0xff;

std::vector<std::string> programs()
{
    std::vector<std::string> paths;
    std::stringstream list(BUILT_PROGRAMS);
    for (std::string path; std::getline(list, path, ':');)
        if (!path.empty())
            paths.push_back(path);
    return paths;
}

/// A program's bytes, mapped rather than read (a program built for the sanitizers holds hundreds of megabytes of debug
/// information), and its sections by name.
class Image {
public:
    explicit Image(const std::string& path)
    {
        const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0)
            throw std::runtime_error("cannot read " + path);
        struct stat status {};
        if (::fstat(file, &status) == 0 && status.st_size > 0) {
            m_size = std::size_t(status.st_size);
            void* mapped = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, file, 0);
            m_bytes = mapped == MAP_FAILED ? nullptr : static_cast<const char*>(mapped);
        }
        ::close(file);
        if (!m_bytes)
            throw std::runtime_error("cannot map " + path);
        const auto header = at<Elf64_Ehdr>(0);
        if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
            throw std::runtime_error(path + " is not a 64-bit ELF file");
        const auto names = at<Elf64_Shdr>(header.e_shoff + std::uint64_t(header.e_shstrndx) * sizeof(Elf64_Shdr));
        for (int index = 0; index < header.e_shnum; ++index) {
            const auto section = at<Elf64_Shdr>(header.e_shoff + std::uint64_t(index) * sizeof(Elf64_Shdr));
            m_sections.push_back(
                {text(names.sh_offset + section.sh_name), section.sh_addr, section.sh_offset, section.sh_size});
        }
    }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image()
    {
        if (m_bytes)
            ::munmap(const_cast<char*>(m_bytes), m_size);
    }

    struct Section {
        std::string name;
        std::uint64_t address;
        std::uint64_t offset;
        std::uint64_t size;
    };

    std::optional<Section> section(std::string_view name) const
    {
        for (const Section& section : m_sections)
            if (section.name == name)
                return section;
        return std::nullopt;
    }

    template <typename T>
    T at(std::uint64_t offset) const
    {
        if (offset > m_size || m_size - offset < sizeof(T))
            throw std::runtime_error("a read past the end of the file");
        T value;
        std::memcpy(&value, m_bytes + offset, sizeof(T));
        return value;
    }

    std::string text(std::uint64_t offset) const
    {
        if (offset >= m_size)
            throw std::runtime_error("a name past the end of the file");
        return std::string(m_bytes + offset, strnlen(m_bytes + offset, m_size - offset));
    }

private:
    const char* m_bytes = nullptr;
    std::size_t m_size = 0;
    std::vector<Section> m_sections;
};

/// Reads the pointer encodings that the table and the records of x86-64 programs use.
struct Reader {
    const Image& image;
    const Image::Section& section;
    std::uint64_t offset; // in the file

    std::uint64_t address() const { return section.address + (offset - section.offset); }
    std::uint8_t byte() { return image.at<std::uint8_t>(offset++); }
    std::uint64_t uleb()
    {
        std::uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t part = byte();
            value |= std::uint64_t(part & 0x7f) << shift;
            if (!(part & 0x80) || shift > 56)
                return value;
        }
    }
    /// A signed number takes the same run of bytes as an unsigned one; only its value, not wanted here, differs.
    void skipSleb() { uleb(); }

    /// A value of the encoding's format, and with `applied` its base added: the place it is read from for a
    /// relative one, or `dataBase` for one relative to the table.
    std::uint64_t encoded(std::uint8_t encoding, bool applied = true, std::uint64_t dataBase = 0)
    {
        const std::uint64_t place = address();
        std::uint64_t value = 0;
        switch (encoding & 0x0f) {
        case DW_EH_PE_udata4:
            value = image.at<std::uint32_t>(offset), offset += 4;
            break;
        case DW_EH_PE_sdata4:
            value = std::uint64_t(std::int64_t(image.at<std::int32_t>(offset))), offset += 4;
            break;
        case DW_EH_PE_udata8:
        case DW_EH_PE_sdata8:
            value = image.at<std::uint64_t>(offset), offset += 8;
            break;
        default:
            throw std::runtime_error("an unknown pointer format " + std::to_string(encoding));
        }
        if (!applied)
            return value;
        switch (encoding & 0x70) {
        case DW_EH_PE_absptr:
            return value;
        case DW_EH_PE_pcrel:
            return place + value;
        case DW_EH_PE_datarel:
            return dataBase + value;
        default:
            throw std::runtime_error("an unknown pointer base " + std::to_string(encoding));
        }
    }
};

struct Record {
    std::uint64_t start;
    std::uint64_t length;
};

/// The start and length of the code that the record at `address` of the unwind records covers.
Record recordAt(const Image& image, const Image::Section& frames, std::uint64_t address)
{
    Reader reader{image, frames, frames.offset + (address - frames.address)};
    std::uint64_t length = image.at<std::uint32_t>(reader.offset);
    reader.offset += 4;
    if (length == 0xffffffff)
        length = image.at<std::uint64_t>(reader.offset), reader.offset += 8;
    const std::uint64_t fromHere = reader.offset;
    const std::uint32_t toCommon = image.at<std::uint32_t>(reader.offset);
    reader.offset += 4;
    if (toCommon == 0)
        throw std::runtime_error("the table names a common record as a function's");

    // The common record says how the function's own record gives its addresses.
    Reader common{image, frames, fromHere - toCommon};
    common.offset += 4; // its length
    common.offset += 4; // its id
    const std::uint8_t version = common.byte();
    const std::string augmentation = image.text(common.offset);
    common.offset += augmentation.size() + 1;
    common.uleb();     // code alignment
    common.skipSleb(); // data alignment
    if (version == 1)
        common.byte(); // return register
    else
        common.uleb();
    std::uint8_t encoding = DW_EH_PE_absptr;
    if (!augmentation.empty() && augmentation[0] == 'z') {
        common.uleb(); // the augmentation's length
        for (const char kind : augmentation.substr(1)) {
            if (kind == 'R') {
                encoding = common.byte();
            } else if (kind == 'L') {
                common.byte();
            } else if (kind == 'P') {
                const std::uint8_t personality = common.byte();
                common.encoded(personality, false);
            } else if (kind != 'S') {
                throw std::runtime_error("an unknown augmentation " + augmentation);
            }
        }
    }
    const std::uint64_t start = reader.encoded(encoding);
    const std::uint64_t covered = reader.encoded(encoding, false);
    return {start, covered};
}

struct Finding {
    std::size_t entries = 0;
    std::vector<std::uint64_t> empty;  // starts of records that cover no code
    std::vector<std::uint64_t> astray; // entries whose start is not their record's
    bool sorted = true;
};

Finding searchTableOf(const std::string& path)
{
    const Image image(path);
    const auto table = image.section(".eh_frame_hdr");
    const auto frames = image.section(".eh_frame");
    if (!table || !frames)
        throw std::runtime_error(path + " has no unwind search table");

    Reader reader{image, *table, table->offset};
    if (reader.byte() != 1)
        throw std::runtime_error("an unknown version of the search table");
    const std::uint8_t framesEncoding = reader.byte();
    const std::uint8_t countEncoding = reader.byte();
    const std::uint8_t tableEncoding = reader.byte();
    reader.encoded(framesEncoding);
    if (countEncoding == DW_EH_PE_omit || tableEncoding == DW_EH_PE_omit)
        throw std::runtime_error(path + " has no sorted table, only a list that is searched in turn");
    const std::uint64_t count = reader.encoded(countEncoding);

    Finding finding;
    finding.entries = count;
    std::uint64_t previous = 0;
    for (std::uint64_t index = 0; index < count; ++index) {
        const std::uint64_t start = reader.encoded(tableEncoding, true, table->address);
        const std::uint64_t record = reader.encoded(tableEncoding, true, table->address);
        if (index > 0 && start < previous)
            finding.sorted = false;
        previous = start;
        const Record covered = recordAt(image, *frames, record);
        if (covered.start != start)
            finding.astray.push_back(start);
        if (covered.length == 0)
            finding.empty.push_back(start);
    }
    return finding;
}

std::string hex(std::uint64_t value)
{
    std::ostringstream out;
    out << "0x" << std::hex << value;
    return out.str();
}

TEST(UnwindTable, EveryProgramFindsTheRecordOfEachOfItsFunctions)
{
    const std::vector<std::string> paths = programs();
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const Finding finding = searchTableOf(path);
        // A program holds thousands of functions; a table of a few would mean the reading went wrong.
        EXPECT_GT(finding.entries, 100u);
        EXPECT_TRUE(finding.sorted);
        EXPECT_TRUE(finding.astray.empty())
            << finding.astray.size() << " entries, the first at " << hex(finding.astray.front());
        EXPECT_TRUE(finding.empty.empty())
            << finding.empty.size() << " records that cover no code, the first at " << hex(finding.empty.front());
    }
}

} // namespace
