// The customer units offered by the device and by the linearisation table
// editor: the same HART unit codes in the same order, with the same texts.
#pragma once

#include "variables/var_steps.h"

namespace gnx::variables {

inline constexpr Entry kCustomerUnits[] = {
    {57, "|en|%"},    {41, "|en|l"},    {236, "|en|hl"},   {43, "|en|m³"},    {244, "|en|dm³"},
    {245, "|en|cm³"}, {112, "|en|ft³"}, {40, "|en|usgal"}, {42, "|en|i gal"}, {61, "|en|kg"},
    {62, "|en|t"},    {63, "|en|lb"},   {64, "|en|ton"},   {45, "|en|m"},     {44, "|en|ft"},
    {49, "|en|mm"},   {47, "|en|inch"}, {251, "|en|  "},
};

}  // namespace gnx::variables
