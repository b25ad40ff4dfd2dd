#include "practice/paper_records.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "course/atomic_file.h"
#include "course/course_limits.h"
#include "course/results_store.h"
#include "course/text_lines.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

// The paper a record line belongs to (0 for the first), from the key it
// begins with ("#101#..."), or -1 for a line that begins with none.
int RecordIndex(std::string_view line, int paperCount) {
    if (!line.starts_with('#')) return -1;
    const std::size_t end = line.find('#', 1);
    if (end == std::string_view::npos || end == 1 || end > 10 || line[1] == '0') return -1;
    int key = 0;
    const auto [stop, error] = std::from_chars(line.data() + 1, line.data() + end, key);
    if (error != std::errc() || stop != line.data() + end) return -1;
    const int index = key - kPaperKeyOffset - 1;
    return index >= 0 && index < paperCount ? index : -1;
}

// Fills `records` (one entry a paper) from the file, reading it into `text`;
// the memory of both is kept for the next read. A record begins with its key
// (its fields are found from there), so an answer typed as "#102#" in paper
// 101's record is never taken for paper 102's; of two lines with one key the
// first is taken.
IoStatus ReadPaperRecordsInto(const fs::path& path, int paperCount, Fields& records, std::string& text) {
    records.resize(static_cast<std::size_t>(std::max(paperCount, 0)));
    for (std::string& record : records) record.clear();
    auto file = ReadRecordText(path, std::move(text));
    text = std::move(file.value);
    if (!file.usable()) return file.status;
    LineReader reader(text);
    for (std::string_view line; reader.Next(line);) {
        const int index = RecordIndex(line, paperCount);
        // A found record is never empty: it holds its key at least.
        if (index >= 0 && records[static_cast<std::size_t>(index)].empty()) {
            records[static_cast<std::size_t>(index)].assign(line);
        }
    }
    return file.status;
}

}  // namespace

ReadResult<Fields> ReadPaperRecords(const fs::path& path, int paperCount) {
    Fields records;
    std::string text;
    const IoStatus status = ReadPaperRecordsInto(path, paperCount, records, text);
    return {std::move(records), status};
}

Fields SplitPaperRecord(std::string_view line, int parts) {
    return SplitFields(line, FirstSeparatorIndex(3), parts);
}

namespace {

// A file that is there but cannot be read whole is never rewritten: what it
// holds would be lost. A damaged one (grown past what a reader takes) opens
// with the records read in its first megabytes; records after them were not
// read and would not be written back.
bool CanRewrite(IoStatus status) { return status == IoStatus::Ok || status == IoStatus::Missing; }

}  // namespace

IoStatus ReplacePaperRecord(const fs::path& path, int paperCount, int paperNumber, const Fields& values,
                            int parts, Fields& lines, Durability durability) {
    RecordBuffers buffers;
    const IoStatus status = ReplacePaperRecord(path, paperCount, paperNumber, values, parts, buffers, durability);
    lines = std::move(buffers.lines);
    return status;
}

IoStatus ReplacePaperRecord(const fs::path& path, int paperCount, int paperNumber, const Fields& values,
                            int parts, RecordBuffers& buffers, Durability durability) {
    const IoStatus read = ReadPaperRecordsInto(path, paperCount, buffers.lines, buffers.text);
    if (read == IoStatus::Damaged) return IoStatus::TooLarge;
    if (!CanRewrite(read)) return read;
    return SavePaperRecord(buffers.lines, values, paperNumber, std::to_string(kPaperKeyOffset + paperNumber),
                           paperCount, parts, path, durability, buffers.bytes);
}

IoStatus UpdateMarksFields(const fs::path& path, int paperCount, int paperNumber,
                           const std::vector<MarksChange>& changes, MarksLists& marks) {
    return UpdateModuleMarks(path, paperCount, paperNumber, changes, marks);
}

}  // namespace qv
