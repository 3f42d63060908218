// view/recordingview_fixture.h — a ToolView for the presenters' tests: it
// records, in order, everything a presenter does to the window as one line
// each, keeps the fields' texts, the items' places and the pixels, and
// answers the file dialogs as a test sets it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "view/toolview.h"

// Stands in for the window by turning commands from a presenter into text lines in `log`, in call
// order, so that a test can compare them with what it expects. Pixels, field texts and item
// positions are also stored, so later reads see earlier writes; colours, captions and visibility
// leave only their line. Reads such as `Pixel`, `FieldText` and `ItemBounds` log nothing. The
// state is public: a test fills in fields, items, pixels and dialog answers before it runs the
// presenter, then inspects them and the log.
class RecordingView final : public ToolView {
public:
    std::vector<std::string> log;
    std::map<int, std::string> fields;
    std::map<int, ItemBox> items;
    std::map<std::pair<int, int>, std::int32_t> pixels;      // where the plane is not `ground`
    std::int32_t ground = 100 * 65536 + 150 * 256 + 200;     // sum 450: black dots
    // Showing or hiding a control doesn't touch this set; a test that needs a point covered or
    // uncovered changes it itself.
    std::set<std::pair<int, int>> outside;                   // points that read -1 (under a control)
    std::optional<std::string> pictureAnswer, tableAnswer;   // nullopt: Cancel
    // ShowPicture refuses these pictures with what `refuse` throws (a test
    // gives it the file error).
    std::set<std::string> unusable;
    // Must be set before a picture in `unusable` is shown, since calling an empty std::function
    // throws std::bad_function_call instead. It has to throw: if it returns, `ShowPicture` goes on
    // to log the picture as shown.
    std::function<void(const std::string& name)> refuse;
    std::string separator = ",";

    // The lines that begin with `prefix`, in order.
    std::vector<std::string> Lines(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& l : log)
            if (l.rfind(prefix, 0) == 0)
                out.push_back(l);
        return out;
    }
    bool Has(const std::string& line) const
    {
        for (const std::string& l : log)
            if (l == line)
                return true;
        return false;
    }

    std::int32_t Pixel(std::int32_t x, std::int32_t y) const override
    {
        // Only negative coordinates are off the plane by themselves; there is no right or bottom
        // edge unless a test puts points in `outside`.
        if (x < 0 || y < 0 || outside.count({x, y}) != 0)
            return -1;
        const auto it = pixels.find({x, y});
        return it == pixels.end() ? ground : it->second;
    }
    void SetPixel(std::int32_t x, std::int32_t y, std::int32_t code) override
    {
        // Logged before the check, so a dot at -1,5 still leaves a "dot" line although `pixels`
        // stays as it was.
        log.push_back("dot " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(code));
        if (Pixel(x, y) != -1)
            pixels[{x, y}] = code;
    }
    std::string FieldText(int field) const override
    {
        const auto it = fields.find(field);
        return it == fields.end() ? std::string() : it->second;
    }
    void SetFieldText(int field, const std::string& text) override
    {
        // The inherited `SetFieldTexts` comes through here too, giving one line per text it sets
        // and none for a nullopt.
        fields[field] = text;
        log.push_back("field " + std::to_string(field) + " = " + text);
    }
    void SetFieldColour(int field, std::int32_t code) override
    {
        log.push_back("field " + std::to_string(field) + " colour " + std::to_string(code));
    }
    void Show(Control c) override { log.push_back("show " + Name(c)); }
    void Hide(Control c) override { log.push_back("hide " + Name(c)); }
    void HideUncovering(Control c) override { log.push_back("hide uncovering " + Name(c)); }
    void Focus(Control c) override { log.push_back("focus " + Name(c)); }
    void UpdateExtent() override { log.push_back("extent"); }
    void ScrollToOrigin() override { log.push_back("scroll to origin"); }
    void SetItemVisible(int item, bool visible) override
    {
        log.push_back("item " + std::to_string(item) + (visible ? " shown" : " hidden"));
    }
    void SetItemCaption(int item, const std::string& caption) override
    {
        log.push_back("item " + std::to_string(item) + " caption '" + caption + "'");
    }
    void SetItemColour(int item, std::int32_t code) override
    {
        log.push_back("item " + std::to_string(item) + " colour " + std::to_string(code));
    }
    void MoveItem(int item, int left, int top) override
    {
        // An item the test never placed is created here with width and height 0; a known one keeps
        // its size.
        items[item].left = left;
        items[item].top = top;
        log.push_back("item " + std::to_string(item) + " to " + std::to_string(left) + "," + std::to_string(top));
    }
    ItemBox ItemBounds(int item) const override
    {
        const auto it = items.find(item);
        return it == items.end() ? ItemBox{} : it->second;
    }
    void SetWindowColour(WindowColour colour) override
    {
        log.push_back(colour == WindowColour::kStartGreen ? "window green" : "window button face");
    }
    void Maximise() override { log.push_back("maximise"); }
    void SetRestoredBounds() override { log.push_back("restored bounds"); }
    std::optional<std::string> AskPictureFile(const std::string& preset) override
    {
        // The request is logged even when the answer is Cancel, and the same answer is given on
        // every call until the test changes it.
        log.push_back("ask picture '" + preset + "'");
        return pictureAnswer;
    }
    std::optional<std::string> AskTableFile(const std::string& preset) override
    {
        log.push_back("ask table '" + preset + "'");
        return tableAnswer;
    }
    void ShowPicture(const std::string& fileName) override
    {
        // The refusal comes before the log line, so a picture whose `refuse` throws leaves no
        // trace in `log`.
        if (unusable.count(fileName) != 0)
            refuse(fileName);
        log.push_back("picture '" + fileName + "'");
    }
    void ShowError(const std::string& message) override { log.push_back("error '" + message + "'"); }
    std::string DecimalSeparator() const override { return separator; }

private:
    // Gives the control's part of a log line: kind kButton with n 3 becomes "button 3", so `Hide`
    // logs "hide button 3". Tests match these words exactly, so changing them breaks expectations.
    static std::string Name(Control c)
    {
        const char* kind = c.kind == Control::kField ? "field " : c.kind == Control::kButton ? "button " : "help box ";
        return kind + std::to_string(c.n);
    }
};
