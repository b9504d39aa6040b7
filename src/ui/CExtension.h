#pragma once

#include <string>
#include <string_view>

namespace qb {

class GameObject;
class Text;

// Label setters: every text goes through PluginExtension::ConvertArabicNumerals.
class CExtension {
public:
    // Sets the object's label, when it has one; an object without a label is left alone.
    static void SetText(GameObject* obj, std::string_view value);
    static void SetText(Text* objText, std::string_view value);
    // preFix followed by the minutes and seconds of `time` seconds as "mm:ss"
    // (minutes wrap at 60, hours are not shown). A negative span shows as 00:00.
    static void SetTimeText(Text* text, std::string_view preFix, int time);

    // The "mm:ss" text itself, before conversion.
    static std::string FormatTime(int time);
    // ConvertArabicNumerals with a small memo, so labels set to the same value
    // every frame (timers, counters) are not shaped again.
    static const std::string& Converted(std::string_view value);
};

}  // namespace qb
