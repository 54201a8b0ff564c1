#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace neumora {

// A small streaming JSON writer: it places the commas, so callers only say
// what comes next. Texts are UTF-16 (as the engine keeps them) or UTF-8.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::u16string_view text);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(double number);
    JsonWriter& value(int number) { return value(static_cast<double>(number)); }
    JsonWriter& value(bool flag);
    JsonWriter& null();

    const std::string& str() const { return out_; }

private:
    void separate();
    void writeString(const std::string& utf8);

    std::string out_;
    std::vector<bool> firstInContainer_;
    bool afterKey_ = false;
};

} // namespace neumora
