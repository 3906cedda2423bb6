#include "play/accessible.h"

namespace play {

namespace {

// Said for a name tile whose name has been moved out. An empty name would leave a screen
// reader announcing a bare "text", or nothing, for half the board once play is under way;
// a word keeps every tile audible and tells the player it has nothing left to place.
constexpr const char* EmptyTileName = "空き";

// Each CR LF becomes one line break.
std::string captionText(const game::Control& control) {
    const std::string& caption = control.Caption;
    std::string text;
    text.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '\r' && i + 1 < caption.size() && caption[i + 1] == '\n') continue;
        text += caption[i];
    }
    return text;
}

std::string slotDescription(const game::Form17& form, ControlRef slot, Verdict verdict) {
    std::string description = form.slotNumber(slot.index);
    description += "番の枠";
    switch (verdict) {
        case Verdict::Right:
            description += "、正解";
            break;
        case Verdict::Wrong:
            description += "、不正解";
            break;
        case Verdict::None:
            break;
    }
    return description;
}

}  // namespace

Role roleOf(ControlRef control) {
    switch (kindOf(control)) {
        case Kind::Window:
            return Role::Window;
        case Kind::Frame:
            return Role::Grouping;
        case Kind::Picture:
            return Role::Graphic;
        case Kind::Button:
            return Role::PushButton;
        default:
            return Role::StaticText;
    }
}

Verdict verdictOf(const game::Form17& form, ControlRef control) {
    if (control.name != ControlName::Label2) return Verdict::None;
    const game::Colour back = form.Label2.at(control.index).BackColor;
    if (back == game::RightBack) return Verdict::Right;
    if (back == game::WrongBack || back == game::WrongBackLast) return Verdict::Wrong;
    return Verdict::None;
}

AccessibleText accessibleTextOf(const game::Form17& form, ControlRef control, Verdict verdict) {
    switch (control.name) {
        case ControlName::Form:
            return {};
        case ControlName::Frame1:
            return {"書名の札", {}};
        case ControlName::Frame2:
            return {"番号の枠", {}};
        case ControlName::Image1:
            return {"66と書かれた青い本の絵", {}};
        case ControlName::Label1: {
            std::string caption = captionText(form.Label1.at(control.index));
            return {caption.empty() ? EmptyTileName : std::move(caption), {}};
        }
        case ControlName::Label2: {
            // A slot that has just given up its name may be without a caption for the
            // moment; it stands for its number all the same.
            std::string caption = captionText(form.Label2.at(control.index));
            if (caption.empty()) caption = form.slotNumber(control.index);
            return {std::move(caption), slotDescription(form, control, verdict)};
        }
        default:
            break;
    }
    const game::Control* model = modelOf(form, control);
    return {model ? captionText(*model) : std::string(), {}};
}

std::string hintPlaced(const game::Form17& form, ControlRef button, std::span<const int> slots) {
    const game::Control* model = modelOf(form, button);
    std::string text = model ? captionText(*model) : std::string();
    text += "：";
    const char* separator = "";
    for (const int j : slots) {
        text += separator;
        text += slotDescription(form, {ControlName::Label2, j}, Verdict::None);
        text += ' ';
        text += captionText(form.Label2.at(j));
        separator = "、";
    }
    return text;
}

}  // namespace play
