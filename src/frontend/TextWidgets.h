#pragma once
// The two kinds of text widget a TextLocalizerUI can drive. UI text components
// implement the one that fits them.
#include <string>

namespace kelvane {

/// A text widget that understands markup such as colour tags.
class RichTextWidget {
public:
    virtual ~RichTextWidget() = default;
    virtual void SetText(const std::string& text) = 0;
};

/// A text widget that shows its text as it is.
class PlainTextWidget {
public:
    virtual ~PlainTextWidget() = default;
    virtual void SetText(const std::string& text) = 0;
};

}  // namespace kelvane
