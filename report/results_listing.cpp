/*
 * Builds the results listing as lines of zoned items, then serves the printing side.
 * ResultsListing assembles every line through PlaceInZones and FieldOf. ListingPageStarts breaks
 * that list into pages. ListingLineText and ListingLineEnd render or measure one line.
 */
#include "report/results_listing.h"

#include <algorithm>

namespace qv {

namespace {

// Start of the first zone that begins after `column`.
int NextZone(int column) { return ((column - 1) / kZoneColumns + 1) * kZoneColumns + 1; }

// The static empty string lets an out-of-range index still return a reference that stays valid
// after the call.
const std::string& FieldOf(const Fields& list, std::size_t index) {
    static const std::string empty;
    return index < list.size() ? list[index] : empty;
}

}  // namespace

// Worked example: " " at column 1 sends "Paper 1" to NextZone(2) = 15. "Paper 1" then ends at 22,
// so the next item goes to NextZone(22) = 29. A 14-character item at column 1 reaches 15, so the
// next item starts at 29.
ListingLine PlaceInZones(const std::vector<std::string>& items) {
    ListingLine line;
    int column = 1;
    for (const std::string& text : items) {
        line.push_back({column, text});
        // The next item starts at the next zone after the column just behind
        // this one, so an item that fills its zone is still followed by a gap.
        column = NextZone(column + static_cast<int>(text.size()));
    }
    return line;
}

std::vector<ListingLine> ResultsListing(std::string_view title, const ModuleConfig& module,
                                        const MarksLists& marks) {
    const std::string rule(kRuleLength, '-');
    const Fields& first = marks.firstScores;
    const Fields& second = marks.secondScores;
    const Fields& times = marks.timesTaken;
    const Fields& dates = marks.dates;

    // Two empty lines come before the title and two after it. Each topic block also begins with
    // two empty lines, and ListingPageStarts treats those as the boundaries between runs.
    std::vector<ListingLine> lines(2);
    lines.push_back(PlaceInZones({" ", std::string(title)}));
    lines.resize(lines.size() + 2);
    const int topics = std::clamp(module.topicCount, 0, kMaxTopics);
    for (int t = 1; t <= topics; ++t) {
        lines.resize(lines.size() + 2);
        lines.push_back(PlaceInZones({" ", FieldOf(module.topicNames, static_cast<std::size_t>(t - 1))}));
        lines.push_back(PlaceInZones({" ", rule}));
        lines.push_back(PlaceInZones({" ", "Papers", " ", "First take", "Time taken", "Date", " ", "Second take"}));
        lines.push_back(PlaceInZones({" ", " ", " ", "score", " ", " ", " ", "score"}));
        lines.push_back(PlaceInZones({" ", rule}));
        for (int p = 1; p <= kPapersPerTopic; ++p) {
            // Marks lists are topic-major; with five papers per topic, topic 2 paper 3 reads entry
            // 7.
            const auto entry = static_cast<std::size_t>((t - 1) * kPapersPerTopic + p - 1);
            lines.push_back(PlaceInZones({" ", "Paper " + std::to_string(p), " ", FieldOf(first, entry) + "%",
                                          FieldOf(times, entry), FieldOf(dates, entry), " ",
                                          FieldOf(second, entry) + "%"}));
            ListingLine& scores = lines.back();
            // Items 3 and 7 are the first-score and second-score items of the eight placed on this
            // line.
            scores[3].figure = scores[7].figure = true;
        }
    }
    return lines;
}

std::vector<std::size_t> ListingPageStarts(const std::vector<ListingLine>& lines, int perPage) {
    const auto room = static_cast<std::size_t>(std::max(perPage, 1));
    std::vector<std::size_t> starts{0};
    std::size_t used = 0;  // lines on the page begun last
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Only at the first line of a run on a page already begun. `used > 0` guarantees that i -
        // 1 exists. Example: with room 10 and used 8, a 4-line run is pushed to a fresh page. A
        // run longer than a page is split where it falls.
        if (used > 0 && !lines[i].empty() && lines[i - 1].empty()) {
            std::size_t run = 0;
            while (i + run < lines.size() && !lines[i + run].empty()) ++run;
            if (used + run > room && run <= room) used = room;
        }
        if (used == room) {
            starts.push_back(i);
            used = 0;
        }
        ++used;
    }
    return starts;
}

std::string ListingLineText(const ListingLine& line) {
    std::string text;
    for (const ListingItem& item : line) {
        const auto start = static_cast<std::size_t>(item.column - 1);
        if (text.size() < start) text.resize(start, ' ');
        // Replacing to the end cuts off any overflow of the previous item that reaches this item's
        // column.
        text.replace(start, std::string::npos, item.text);
    }
    // For an all-blank line, find_last_not_of gives npos, and npos + 1 wraps to 0, so the text is
    // emptied.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

int ListingLineEnd(const ListingLine& line) {
    int end = 1;
    for (const ListingItem& item : line) end = std::max(end, item.column + static_cast<int>(item.text.size()));
    return end;
}

}  // namespace qv
