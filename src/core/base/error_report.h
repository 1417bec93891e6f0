#pragma once
// The error report as the user reads it: first what could not be done, to
// which file and why (and what to do before trying again, where that can
// help), then the facts for whoever looks into it, one labelled row each.

#include <string>
#include <vector>

namespace pixtrove {

struct ErrorReportRow {
  std::string Label;
  std::string Value;
};

struct ErrorReport {
  std::string Summary;  // lines separated by CR LF
  std::vector<ErrorReportRow> Details;
};

}  // namespace pixtrove
