#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace neumora {

// Builds a JSON document in order (nlohmann::json underneath), so callers
// only say what comes next. Texts are UTF-16 (as the engine keeps them) or
// UTF-8; keys keep the order they were given in.
class JsonWriter {
public:
    JsonWriter();
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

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

    // The document as compact text.
    std::string str() const;

private:
    struct Document;
    std::unique_ptr<Document> document_;
};

} // namespace neumora
