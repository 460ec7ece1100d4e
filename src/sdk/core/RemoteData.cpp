#include "sdk/core/RemoteData.h"

#include <fmt/format.h>

#include "sdk/core/ValueUtility.h"
#include "sdk/core/Velkora.h"

namespace velkora {

std::optional<int> ParseEnum(std::string_view text, const EnumMembers& members) {
    std::string t = ValueUtility::Trim(text);
    for (const auto& [name, value] : members)
        if (name == t) return value;
    int number = 0;
    if (ValueUtility::TryParseValue(t, number))
        for (const auto& [name, value] : members)
            if (value == number) return value;
    return std::nullopt;
}

void LogFieldError(std::string_view errorFormat, std::string_view type, std::string_view field, std::string_view what) {
    Velkora::Logger().LogError(fmt::format(fmt::runtime(errorFormat), type, field, what));
}

void LogRecordBound(std::string_view typeName) {
    Velkora::Logger().LogInfo([&] { return fmt::format("Bind {}", typeName); });
}

IServiceLocator& RecordLocator() { return Velkora::ServiceLocator(); }

}  // namespace velkora
