#pragma once
// Splits the built-in "localization" text: a header line naming one column per
// language, then one line per key.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvane {

class CSVLoader {
public:
    /// Where LoadCSV gets a built-in text resource by name; null restores the content folder.
    using ResourceReader = std::function<std::optional<std::string>(const std::string& name)>;
    static void SetResourceReader(ResourceReader reader);

    /// The resource text.
    std::string csvFile;
    char lineSeperator = '\n';
    char surround = '"';
    /// Separators of the header cells.
    std::vector<std::string> fieldSeperator = {"\",\""};

    /// Reads the built-in text resource named "localization" into csvFile.
    void LoadCSV();

    /// Key -> text of the column whose header cell is the first to contain attributeID.
    /// The first line of a repeated key wins; lines with too few fields are skipped. A
    /// missing column is logged and gives an empty table.
    std::unordered_map<std::string, std::string> GetDictionaryValues(const std::string& attributeID) const;

    /// Splits an entry line at the commas that have an even number of quotes after them.
    static std::vector<std::string> SplitEntry(const std::string& line);
    /// Drops leading spaces and surround characters, then trailing surround characters.
    std::string Clean(const std::string& field) const;

private:
    std::vector<std::string> SplitHeader(const std::string& line) const;
};

}  // namespace kelvane
