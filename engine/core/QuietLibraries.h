#pragma once
// What the sound and display libraries print straight to stderr (missing devices,
// unset session variables) means nothing to a player. While a QuietLibraries lives,
// that output goes nowhere, unless verbose output was asked for (--verbose). Nothing
// of ours may be logged inside the scope: it would be lost too.
namespace engine {

class QuietLibraries {
public:
    QuietLibraries();
    ~QuietLibraries();
    QuietLibraries(const QuietLibraries&) = delete;
    QuietLibraries& operator=(const QuietLibraries&) = delete;

    /// Lets the libraries' output through from now on.
    static void SetVerbose(bool verbose);
    static bool verbose();

private:
    int _saved = -1;
};

}  // namespace engine
