/*
 * Reads the localization table as one text and cuts it into key and text pairs for one language at
 * a time. LoadCSV must run first, since GetDictionaryValues works on the text it left in csvFile.
 * That method splits the text into lines, finds the language's column in the header, then splits
 * and cleans each entry line. The resource reader is shared by all loaders and can be swapped.
 */
#include "frontend/localization/CSVLoader.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/platform/TextResource.h"

namespace kelvane {

namespace {
std::optional<std::string> FromContent(const std::string& name) { return engine::TextResource::Load(name); }

// A static inside the function is built on first use, so callers need not care about
// initialization order between source files.
CSVLoader::ResourceReader& Reader() {
    static CSVLoader::ResourceReader reader = FromContent;
    return reader;
}

// Keeps empty pieces: "a\nb\n" gives "a", "b" and "". Empty text gives one empty piece, so the
// result has at least one element.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}
}  // namespace

void CSVLoader::SetResourceReader(ResourceReader reader) {
    if (reader)
        Reader() = std::move(reader);
    else
        Reader() = FromContent;
}

void CSVLoader::LoadCSV() {
    auto text = Reader()("localization");
    if (!text) {
        engine::Log::Error("The text resource \"localization\" could not be read; every text will be empty");
        // Old text is dropped, so a failed reload does not go on serving the previous table.
        csvFile.clear();
        return;
    }
    csvFile = std::move(*text);
}

// With the default separator, the header "key","en","jp" gives the cells "key and en and jp" with
// the outermost quotes still on. The column search looks for a substring, so they do no harm.
std::vector<std::string> CSVLoader::SplitHeader(const std::string& line) const {
    // At each position the first separator that matches wins; empty cells are kept.
    std::vector<std::string> cells;
    size_t start = 0, i = 0;
    while (i < line.size()) {
        const std::string* match = nullptr;
        for (const std::string& sep : fieldSeperator)
            if (!sep.empty() && line.compare(i, sep.size(), sep) == 0) {
                match = &sep;
                break;
            }
        if (match) {
            cells.push_back(line.substr(start, i - start));
            i += match->size();
            start = i;
        } else {
            ++i;
        }
    }
    cells.push_back(line.substr(start));
    return cells;
}

std::vector<std::string> CSVLoader::SplitEntry(const std::string& line) {
    // A comma splits when the quotes after it pair up, i.e. it stands outside quotes.
    std::vector<size_t> quotesAfter(line.size() + 1, 0);
    // quotesAfter[i] counts the quotes from i to the end; the extra last element lets the loop
    // below read i + 1 at the last character.
    for (size_t i = line.size(); i-- > 0;) quotesAfter[i] = quotesAfter[i + 1] + (line[i] == '"' ? 1 : 0);
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        // In "a","b, c" the first comma has two quotes after it and splits; the second has one and
        // stays in the text.
        if (line[i] == ',' && quotesAfter[i + 1] % 2 == 0) {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    fields.push_back(line.substr(start));
    return fields;
}

// Leading spaces and quotes go in any mix, but at the end only quotes do. The last > first test
// makes a field of nothing but quotes come out empty.
std::string CSVLoader::Clean(const std::string& field) const {
    size_t first = 0;
    while (first < field.size() && (field[first] == ' ' || field[first] == surround)) ++first;
    size_t last = field.size();
    while (last > first && field[last - 1] == surround) --last;
    return field.substr(first, last - first);
}

std::unordered_map<std::string, std::string> CSVLoader::GetDictionaryValues(const std::string& attributeID) const {
    std::unordered_map<std::string, std::string> values;
    const std::vector<std::string> lines = SplitAt(csvFile, lineSeperator);
    const std::vector<std::string> header = SplitHeader(lines.front());
    // The header's size stands for "not found", as no cell has that index.
    size_t column = header.size();
    for (size_t i = 0; i < header.size(); ++i)
        if (header[i].find(attributeID) != std::string::npos) {
            column = i;
            break;
        }
    if (column == header.size()) {
        engine::Log::Error("The localization table has no column for \"{}\"; that language's texts are empty",
                           attributeID);
        return values;
    }
    for (size_t l = 1; l < lines.size(); ++l) {
        std::vector<std::string> fields = SplitEntry(lines[l]);
        // A blank last line yields a single empty field, so it is skipped for any column after the
        // first.
        if (column >= fields.size()) continue;
        const std::string key = Clean(fields[0]);
        if (values.count(key)) continue;
        values.emplace(key, Clean(fields[column]));
    }
    return values;
}

ENGINE_RESET_ENTRY(CSVLoaderReader, {"CSVLoader resource reader", [] { CSVLoader::SetResourceReader(nullptr); },
                                     [] { CSVLoader::SetResourceReader([](const std::string&) { return std::optional<std::string>(); }); },
                                     [] {
                                         // target() gives null when the reader holds another kind
                                         // of callable, such as a lambda, so both tests are needed
                                         // to recognize the default.
                                         auto* fn = Reader().target<std::optional<std::string> (*)(const std::string&)>();
                                         return fn && *fn == &FromContent;
                                     }});

}  // namespace kelvane
