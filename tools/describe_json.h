// Runs one request of the data model on a reference host and describes the
// result as JSON: keys are present only for properties the component wrote.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "refhost/ref_host.h"

namespace gnx::tools {

using Json = nlohmann::ordered_json;

// Each runs the operations its command names on fresh definition objects.
Json DescribeVariable(refhost::RefHost& host, const std::string& name);  // attrs, then validity
Json DescribeCommand(refhost::RefHost& host, const std::string& name);
Json DescribeMenu(refhost::RefHost& host, const std::string& name);
Json DescribeCollection(refhost::RefHost& host, const std::string& name);
Json DescribeArray(refhost::RefHost& host, const std::string& name);
Json DescribeRelation(refhost::RefHost& host, const std::string& name);
Json DescribeMethod(refhost::RefHost& host, const std::string& name);

// The identity members; `module_path` is the path of the running program.
Json DescribeInfo(const std::string& module_path);

// The names the eight Init operations registered, by kind, in order.
Json DescribeRegistry(refhost::RefHost& host);
// Registered items that lack a builder, by kind.
Json DescribeUnbuilt();

// Every registered item of every kind.
Json DescribeAll(refhost::RefHost& host, const std::string& module_path);

}  // namespace gnx::tools
