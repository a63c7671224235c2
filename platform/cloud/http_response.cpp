/*
 * Parses Retry-After values and builds the canceled response, with no need of an HTTP library.
 */
#include <algorithm>
#include <cctype>

#include "platform/cloud/http_client.h"

namespace engine::cloud {

std::optional<long> ParseRetryAfterSeconds(std::string_view value) {
  std::string digits(value);
  // Turns the " 120\r\n" left of a header line into "120".
  std::erase_if(digits, [](unsigned char c) { return std::isspace(c); });
  // With nine digits at most, 999999999 still fits a 32-bit long and stol can't overflow.
  if (digits.empty() || digits.size() > 9 ||
      !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  return std::stol(digits);
}

HttpResponse CanceledResponse() {
  HttpResponse r;
  r.outcome = HttpResponse::Outcome::Canceled;
  r.error = "the request was cancelled";
  return r;
}

}  // namespace engine::cloud
