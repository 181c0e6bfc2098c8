// A reference host that computes commands and reads them back as plain data:
// each field rendered as one short text.
#pragma once

#include <string>
#include <vector>

#include "refhost/ref_command.h"
#include "refhost/ref_host.h"

namespace gnx::testing {

// One transaction as its number and its request and reply fields, each rendered by Render, in list
// order.
struct ComputedTransaction {
  int number = -1;
  std::vector<std::string> request, reply;
};

// Defaulted equality lets tests compare whole response codes.
struct ComputedCode {
  int value, type;
  std::string description, help;
  bool operator==(const ComputedCode&) const = default;
};

struct ComputedCommand {
  int number = -1, operation = -1;
  std::vector<ComputedTransaction> transactions;
  std::vector<ComputedCode> codes;
  // Only the error-log texts appended while this one command was built.
  std::vector<std::string> errors;
};

class CommandHost {
 public:
  refhost::RefHost host;

  // A field as "name", "#254" (constant), "?" (no reference), with "/F8" for a
  // mask and "[index]" when both index qualifiers are set.
  static std::string Render(const host::Ptr<host::DataItem>& item) {
    // Reads the reference item's optional fields directly; an unset field falls back to the
    // default given to value_or.
    auto* d = dynamic_cast<refhost::RefDataItem*>(item.get());
    std::string out;
    // A constant wins over any reference: with item type kConstant and constant 254 the text is
    // "#254".
    if (d->itemType.value_or(-1) == host::item_type::kConstant) {
      out = "#" + std::to_string(d->constant.value_or(-1));
    } else if (d->ref && *d->ref) {
      out = (*d->ref)->Name();
      // A reference to anything but a variable keeps its name and gains "!kind", so a wrong kind
      // is visible in test output.
      if ((*d->ref)->GetKind() != host::kind::kVariable) out += "!kind";
    } else {
      out = "?";
    }
    // Mask 0 counts as no mask; mask 0xF8 appends "/F8".
    if (d->mask.value_or(0) != 0) {
      char mask[16];
      std::snprintf(mask, sizeof mask, "/%02X", static_cast<unsigned>(*d->mask));
      out += mask;
    }
    const bool index = d->indexQualifier.value_or(false), info = d->infoQualifier.value_or(false);
    if (index && info) out += "[index]";
    // Exactly one of the two qualifiers set is flagged rather than dropped.
    if (index != info) out += "[one qualifier]";
    return out;
  }

  static std::vector<std::string> Render(const host::Ptr<host::DataItemList>& list) {
    std::vector<std::string> out;
    // A missing list renders as the single text "<no list>", while an empty list gives no texts at
    // all.
    if (!list) return {"<no list>"};
    // The host lists are indexed from 1 to Count().
    for (int i = 1; i <= list->Count(); ++i) out.push_back(Render(list->Item(i)));
    return out;
  }

  host::Ptr<host::CommandDef> Build(const std::string& name) {
    auto def = host.NewCommand(name);
    // The data model fills def in place, so the returned pointer is the object NewCommand made.
    host.dataModel->ComputeCmdAttrs(host.kernel, host.componentModel, name, def);
    return def;
  }

  ComputedCommand Compute(const std::string& name) {
    // The log's length before building marks where this command's messages start.
    const auto before = host.componentModel->errorLog->texts.size();
    auto def = Build(name);
    auto* c = dynamic_cast<refhost::RefCommandDef*>(def.get());
    ComputedCommand out;
    out.number = c->number.value_or(-1);
    out.operation = c->operation.value_or(-1);
    for (int i = 1; i <= c->transactions->Count(); ++i) {
      auto t = c->transactions->Item(i);
      out.transactions.push_back({t->Number(), Render(t->Request()), Render(t->Reply())});
    }
    // responseCodes may be unset, and then codes stays empty; transactions is read without such a
    // check.
    if (c->responseCodes) {
      for (int i = 1; i <= c->responseCodes->Count(); ++i) {
        auto r = c->responseCodes->Item(i);
        out.codes.push_back({r->Value(), r->Type(), r->Description(), r->Help()});
      }
    }
    const auto& texts = host.componentModel->errorLog->texts;
    // Keeps only the texts appended during Build: 3 texts before and 5 after gives the last 2.
    out.errors.assign(texts.begin() + static_cast<std::ptrdiff_t>(before), texts.end());
    return out;
  }
};

}  // namespace gnx::testing
