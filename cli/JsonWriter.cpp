#include "JsonWriter.h"

#include "core/Utf.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace neumora {

using Json = nlohmann::ordered_json;

struct JsonWriter::Document {
    Json root;
    bool started = false;
    std::vector<Json*> open; // the containers being filled, innermost last
    std::string key;         // the key the next value goes under

    // Places a value where the document stands and returns it.
    Json& place(Json value) {
        if (open.empty()) {
            if (started) throw std::logic_error("JSON: a second value at the top level");
            started = true;
            root = std::move(value);
            return root;
        }
        Json& container = *open.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return container.back();
        }
        Json& slot = container[key];
        slot = std::move(value);
        return slot;
    }
};

JsonWriter::JsonWriter() : document_(std::make_unique<Document>()) {}
JsonWriter::~JsonWriter() = default;

JsonWriter& JsonWriter::beginObject() {
    document_->open.push_back(&document_->place(Json::object()));
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    document_->open.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    document_->open.push_back(&document_->place(Json::array()));
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    document_->open.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    document_->key = std::string(name);
    return *this;
}

JsonWriter& JsonWriter::value(std::u16string_view text) {
    document_->place(toUtf8(text));
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    document_->place(std::string(text));
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    // JSON has no infinities or NaN: a missing number is null. Whole
    // numbers are written as integers (1, not 1.0).
    if (!std::isfinite(number))
        document_->place(nullptr);
    else if (number == std::trunc(number) && std::fabs(number) < 9.0e15)
        document_->place(static_cast<std::int64_t>(number));
    else
        document_->place(number);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    document_->place(flag);
    return *this;
}

JsonWriter& JsonWriter::null() {
    document_->place(nullptr);
    return *this;
}

std::string JsonWriter::str() const {
    // Text the reader kept from a broken file may not be valid UTF-8; it is
    // replaced rather than refused.
    return document_->root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace neumora
