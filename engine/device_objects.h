#pragma once
// The pens and fonts of one device, kept by handle the way a GDI device
// context keeps them: every device starts with a stock pen and a stock font
// selected; selecting an object hands back the one of its kind it replaced;
// a selected or stock object is never released.

#include <climits>
#include <map>
#include <variant>

#include "device.h"

namespace quillo {

struct PenSpec {
    int style = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    int width = 0;  // device units; 0 draws one unit wide
    Colour colour = kBlack;
};

// The cell height of a font requested with the given height: its absolute
// value (the lowest int taken as the highest).
inline int cellHeightOf(int requested) {
    return requested < 0 ? (requested == INT_MIN ? INT_MAX : -requested) : requested;
}

class DeviceObjects {
public:
    static constexpr Handle kStockPen = 1;
    static constexpr Handle kStockFont = 2;

    DeviceObjects() {
        objects_[kStockPen] = PenSpec{};
        objects_[kStockFont] = FontSpec{};
    }

    Handle addPen(const PenSpec& pen) { return add(pen); }
    Handle addFont(const FontSpec& font) { return add(font); }

    // Returns the replaced object of the same kind, or 0 (nothing changes)
    // when the handle names no object.
    Handle select(Handle object) {
        auto found = objects_.find(object);
        if (found == objects_.end()) return 0;
        Handle& slot = std::holds_alternative<PenSpec>(found->second) ? pen_ : font_;
        const Handle previous = slot;
        slot = object;
        return previous;
    }

    // False (and nothing released) for stock objects, selected objects and
    // unknown handles.
    bool release(Handle object) {
        if (object == kStockPen || object == kStockFont || object == pen_ || object == font_)
            return false;
        return objects_.erase(object) > 0;
    }

    const PenSpec& pen() const { return std::get<PenSpec>(objects_.at(pen_)); }
    const FontSpec& font() const { return std::get<FontSpec>(objects_.at(font_)); }
    Handle selectedPen() const { return pen_; }
    Handle selectedFont() const { return font_; }
    // Objects created and not yet released, stock objects not counted.
    std::size_t liveObjects() const { return objects_.size() - 2; }

private:
    Handle add(std::variant<PenSpec, FontSpec> object) {
        const Handle handle = next_++;
        objects_.emplace(handle, std::move(object));
        return handle;
    }

    std::map<Handle, std::variant<PenSpec, FontSpec>> objects_;
    Handle next_ = 3;
    Handle pen_ = kStockPen;
    Handle font_ = kStockFont;
};

}  // namespace quillo
