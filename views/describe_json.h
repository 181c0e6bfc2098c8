// Runs one request of the data model on a reference host and describes the
// result as JSON: keys are present only for properties the component wrote.
#pragma once

#include <string>

#include "refhost/ref_host.h"
#include "session/json.h"

namespace gnx::tools {

// Where the descriptions send their requests. The reference host's own data
// model answers them unless a caller routes them elsewhere (the Windows tests
// send them through the COM server, to compare its answers with these).
// Each fills `obj` as the data model's operation of the same name does.
class DataModelPort {
 public:
  virtual ~DataModelPort() = default;
  virtual void ComputeVarAttrs(refhost::RefHost& host, const std::string& name,
                               host::Ptr<host::VariableDef>& obj) = 0;
  virtual bool ComputeVarValidity(refhost::RefHost& host, const std::string& name,
                                  host::Ptr<host::VariableDef>& obj) = 0;
  virtual void ComputeCmdAttrs(refhost::RefHost& host, const std::string& name,
                               host::Ptr<host::CommandDef>& obj) = 0;
  virtual void ComputeMenuAttrs(refhost::RefHost& host, const std::string& name,
                                host::Ptr<host::MenuDef>& obj) = 0;
  virtual void ComputeCollectionAttrs(refhost::RefHost& host, const std::string& name,
                                      host::Ptr<host::CollectionDef>& obj) = 0;
  virtual void ComputeArrayAttrs(refhost::RefHost& host, const std::string& name,
                                 host::Ptr<host::ArrayDef>& obj) = 0;
  virtual void ComputeUnitSpecifier(refhost::RefHost& host, const std::string& name,
                                    host::Ptr<host::UnitRelation>& obj) = 0;
  virtual void ComputeRefreshSpecifier(refhost::RefHost& host, const std::string& name,
                                       host::Ptr<host::RefreshRelation>& obj) = 0;
  virtual void ComputeMethodAttrs(refhost::RefHost& host, const std::string& name,
                                  host::Ptr<host::MethodDef>& obj) = 0;
  virtual bool ComputeMethodValidity(refhost::RefHost& host, const std::string& name,
                                     host::Ptr<host::MethodDef>& obj) = 0;
};

// The reference host's own data model (host.dataModel).
DataModelPort& LocalDataModel();

// Each runs the operations its command names on fresh definition objects,
// through `port` (the reference host's own data model without it).
Json DescribeVariable(refhost::RefHost& host, const std::string& name);  // attrs, then validity
Json DescribeCommand(refhost::RefHost& host, const std::string& name);
Json DescribeMenu(refhost::RefHost& host, const std::string& name);
Json DescribeCollection(refhost::RefHost& host, const std::string& name);
Json DescribeArray(refhost::RefHost& host, const std::string& name);
Json DescribeRelation(refhost::RefHost& host, const std::string& name);
Json DescribeMethod(refhost::RefHost& host, const std::string& name);
Json DescribeVariable(refhost::RefHost& host, DataModelPort& port, const std::string& name);
Json DescribeCommand(refhost::RefHost& host, DataModelPort& port, const std::string& name);
Json DescribeMenu(refhost::RefHost& host, DataModelPort& port, const std::string& name);
Json DescribeCollection(refhost::RefHost& host, DataModelPort& port, const std::string& name);
Json DescribeArray(refhost::RefHost& host, DataModelPort& port, const std::string& name);
Json DescribeRelation(refhost::RefHost& host, DataModelPort& port, const std::string& name);
Json DescribeMethod(refhost::RefHost& host, DataModelPort& port, const std::string& name);

// The identity members; `module_path` is the path of the running program.
Json DescribeInfo(const std::string& module_path);

// The names the eight Init operations registered, by kind, in order.
Json DescribeRegistry(refhost::RefHost& host);
// Registered items that lack a builder, by kind.
Json DescribeUnbuilt();

// Every registered item of every kind.
Json DescribeAll(refhost::RefHost& host, const std::string& module_path);
Json DescribeAll(refhost::RefHost& host, DataModelPort& port, const std::string& module_path);

}  // namespace gnx::tools
