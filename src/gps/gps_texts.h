/*
 * Holds Russian message templates for failures of the network sources, from the name lookup
 * through the connection to the Signal K answers, and the small function that fills their holes.
 * The holes are matched by position alone, so a change in the order or number of "{}" in a
 * template must be matched where it is filled.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The words of the network sources (NMEA over TCP and Signal K): the
// reasons of their failures. "{}" stands for a value put in by fillIn, in order.

namespace sunrise {

// Looking a host name up.
inline constexpr std::string_view kHostNotFoundText = "узел {} не найден";
inline constexpr std::string_view kHostNoAddressText = "у узла {} нет адреса";
inline constexpr std::string_view kResolverDownText = "узел {} не найден: служба имен (DNS) сейчас недоступна";
// Two holes: the host first, then the cause.
inline constexpr std::string_view kResolverFailedText = "узел {} не найден: {}";

// Connecting and reading.
inline constexpr std::string_view kNotConnectedText =
    "Нет ответа от источника GPS за {} ({}): узел не принял соединение";
inline constexpr std::string_view kServerClosedText = "сервер закрыл соединение";
inline constexpr std::string_view kHostUnreachableText = "сеть или узел недоступны";
inline constexpr std::string_view kHostSilentText = "нет ответа от узла";
inline constexpr std::string_view kNetworkErrorText = "ошибка сети ({})";

// Signal K.
inline constexpr std::string_view kSignalkSilentText = "Нет ответа от сервера Signal K за {} ({})";
inline constexpr std::string_view kSignalkNoPositionText =
    "Сервер Signal K не сообщил позицию судна за {} ({})";
// Unlike the text above, this is for a server that did send positions, none of them usable.
inline constexpr std::string_view kSignalkBadPositionText =
    "Сервер Signal K за {} не прислал ни одной исправной позиции: широта и долгота должны быть числами "
    "в пределах ±90° и ±180° ({})";
inline constexpr std::string_view kSignalkMalformedJsonText = "сервер Signal K прислал испорченный JSON";
inline constexpr std::string_view kSignalkOversizedText = "ответ сервера Signal K больше 1 МиБ";
inline constexpr std::string_view kWebSocketFrameTooBigText = "кадр WebSocket больше 1 МиБ";
inline constexpr std::string_view kNotHttpText = "по этому адресу работает не сервер Signal K: ответ — не HTTP";
// The hole takes the HTTP status already turned into text, since fillIn accepts only string views.
inline constexpr std::string_view kNotSignalkText =
    "по этому адресу работает не сервер Signal K: на запрос /signalk он ответил кодом HTTP {}";
inline constexpr std::string_view kNotSignalkDiscoveryText =
    "по этому адресу работает не сервер Signal K: ответ на запрос /signalk — не список его точек доступа";
inline constexpr std::string_view kSignalkHttpErrorText = "сервер Signal K ответил кодом HTTP {}";

// text with each "{}" replaced by the next of values.
inline std::string fillIn(std::string_view text, std::initializer_list<std::string_view> values) {
  // With "a {} b {}" and the values "1" and "2" the result is "a 1 b 2". A "{}" left over when the
  // values run out stays as it is, and surplus values are ignored. Inserted values are not
  // searched again, so a "{}" inside one is kept.
  std::string out;
  const auto* value = values.begin();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '}' && value != values.end()) {
      out += *value++;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace sunrise
