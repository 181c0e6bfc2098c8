// Diagnostics and the device lock.
#include "common/unlock_codes.h"
#include "variables/service_rows.h"

namespace gnx::variables::service {

namespace {

// In WHG mode the unlock code is read only and its range reaches 46071.
bool OperationCodeWritable(const common::BuildContext& ctx) {
  // Writable hook of parOperationCode, whose access is kSpecial: WRITE is granted beside READ
  // whenever parOperationMode_DIAGNOSTIC reads any value other than 1, and the row is read only
  // while it reads 1.
  return Read(ctx, "parOperationMode_DIAGNOSTIC") != 1;
}
// Computed maximum of parOperationCode, reached through Limit kComputed; the minimum stays Num(0)
// whatever the mode.
double OperationCodeMax(const common::BuildContext& ctx) {
  // The mode is read again here rather than taken from the writable hook, so a mode of 1 gives
  // kExtendedServiceView and, for example, a mode of 0 or 2 gives 45210.
  return Read(ctx, "parOperationMode_DIAGNOSTIC") == 1 ? common::unlock_code::kExtendedServiceView
                                                       : 45210;
}

// The same for the copy of the unlock code that the upload list carries, by
// the mode as the parameter list holds it.
bool OperationCodeOffPWritable(const common::BuildContext& ctx) {
  // Same rule as OperationCodeWritable, but keyed on parOperationMode instead of
  // parOperationMode_DIAGNOSTIC, so the two unlock rows can differ whenever the two mode variables
  // hold different values.
  return Read(ctx, "parOperationMode") != 1;
}
// Maximum of parOperationCodeOffP, with the same two bounds as OperationCodeMax chosen by
// parOperationMode.
double OperationCodeOffPMax(const common::BuildContext& ctx) {
  return Read(ctx, "parOperationMode") == 1 ? common::unlock_code::kExtendedServiceView : 45210;
}

// Shared label of parOperationCode, parOperationCodeOffP, parOperationCode_DIAGNOSTIC and
// parOperationCode_BACKUP; rewording it relabels all four.
constexpr std::string_view kUnlockParameter =
    "|en|unlock parameter|de|Freigabeparameter|fr|paramètre de déverrouillage"
    "|es|parámetro de desbloqueo|it|parametro di sblocco|nl|ontgrendelparameter";

// Offered by parClearLastError, which may be written while the user or a service code is entered;
// every write is followed by method_reread_ClearLastError.
constexpr Entry kClearLastError[] = {
    {0, "|en|keep|de|behalten|fr|conserver|es|conservar|it|mantieni|nl|behouden"},
    {1, "|en|erase|de|löschen|fr|effacer|es|borrar|it|cancella|nl|wissen"},
};

// Texts of parApplicationParameter, whose access is kRead, so these two values are only shown and
// never written.
constexpr Entry kApplicationParameter[] = {
    {0,
     "|en|not modified|de|nicht geändert|fr|non modifié|es|no modificado|it|non modificato"
     "|nl|niet gewijzigd"},
    {1, "|en|modified|de|geändert|fr|modifié|es|modificado|it|modificato|nl|gewijzigd"},
};

// Values 0 to 2 of parDownloadMode; a new mode needs the next value and a text in all six language
// sections.
constexpr Entry kDownloadModes[] = {
    {0,
     "|en|parameter only|de|nur Parameter|fr|paramètres seuls|es|solo parámetros"
     "|it|solo parametri|nl|alleen parameters"},
    {1,
     "|en|param+cust.map|de|Param.+Kundenausbl.|fr|param.+cartog. client"
     "|es|param.+mapeo cliente|it|param.+mappa cliente|nl|param.+klantmapping"},
    {2,
     "|en|mapping only|de|nur Ausblendung|fr|cartographie seule|es|solo mapeo"
     "|it|solo mappatura|nl|alleen mapping"},
};

// Class bit 8 marks the operator rows, bits 1 and 9 the measured rows, bit 12 the upload-list
// copies (OffP and _BACKUP) and bit 2 the _DIAGNOSTIC pair. parOperationMode_DIAGNOSTIC, read by
// the hooks above, is itself plain kReadWrite with no label. parDetectionWindow is the only row
// with an explicit validity rule. Its pre-edit method runs before each edit. parMeasuredLevel sets
// no size.
constexpr VarRow kDiagnosticsParamsRows[] = {
    {.name = "parOperationCode",
     .type = tc::kUnsigned,
     .size = 2,
     .display = "5u",
     .classes = Bits({8}),
     .access = Access::kSpecial,
     .min = Num(0),
     .max = Computed(OperationCodeMax),
     .label = kUnlockParameter,
     .writable = OperationCodeWritable},
    {.name = "parClearLastError",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kUser,
     .label = "|en|clear last error|de|letzten Fehler löschen|fr|effacer dernière erreur"
              "|es|borrar último error|it|cancella ultimo errore|nl|laatste fout wissen",
     .entries = kClearLastError,
     .postWrite = {"method_reread_ClearLastError"}},
    {.name = "parReset",
     .type = tc::kUnsigned,
     .size = 2,
     .display = "5u",
     .classes = Bits({8}),
     .access = Access::kUser,
     .min = Num(0),
     .max = Num(65535),
     .label = "|en|reset|de|Reset|fr|réinitialisation|es|reposición|it|reset|nl|reset",
     .help = "|en|for reset code\r\nsee manual"
             "|de|Reset-Code siehe\r\nHandbuch"
             "|fr|code de réinit.\r\nvoir le manuel"
             "|es|código de reposición\r\nver manual"
             "|it|codice di reset\r\nvedere il manuale"
             "|nl|resetcode zie\r\nhandleiding",
     .postWrite = {"method_reread_Reset"}},
    {.name = "parMeasuredLevel",
     .type = tc::kFloat,
     .display = "6.3f",
     .classes = Bits({1, 9}),
     .access = Access::kRead,
     .label = "|en|measured level|de|gemessener Füllstand|fr|niveau mesuré|es|nivel medido"
              "|it|livello misurato|nl|gemeten niveau"},
    {.name = "parDetectionWindow",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({1, 9}),
     .access = Access::kUser,
     .valid = {.kind = Rule::Kind::kAlways},
     .label = "|en|detection window|de|Erkennungsfenster|fr|fenêtre de détection"
              "|es|ventana de detección|it|finestra di rilevamento|nl|detectievenster",
     .entries = kOffOnReset,
     .preEdit = {"method_reread_DetectionWindow"}},
    {.name = "parApplicationParameter",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({1, 9}),
     .access = Access::kRead,
     .label = "|en|application par.|de|Applikationspar.|fr|par. d'application"
              "|es|par. de aplicación|it|par. applicazione|nl|applicatiepar.",
     .entries = kApplicationParameter},
    {.name = "parDownloadMode",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kUser,
     .label = "|en|download mode|de|Download-Modus|fr|mode de téléchargement|es|modo de descarga"
              "|it|modalità download|nl|downloadmodus",
     .entries = kDownloadModes},
    {.name = "parOperationCodeOffP",
     .type = tc::kUnsigned,
     .size = 2,
     .display = "5u",
     .classes = Bits({12}),
     .access = Access::kSpecial,
     .min = Num(0),
     .max = Computed(OperationCodeOffPMax),
     .label = kUnlockParameter,
     .postEdit = {"post_edit_parOperationCodeOffP"},
     .writable = OperationCodeOffPWritable},
    {.name = "parOperationCode_DIAGNOSTIC",
     .type = tc::kUnsigned,
     .size = 2,
     .display = "%G",
     .classes = Bits({2}),
     .access = Access::kReadWrite,
     .label = kUnlockParameter},
    {.name = "parOperationMode_DIAGNOSTIC",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({2}),
     .access = Access::kReadWrite,
     .entries = kOperationModes},
    {.name = "parOperationCode_BACKUP",
     .type = tc::kUnsigned,
     .size = 2,
     .display = "%G",
     .classes = Bits({12}),
     .access = Access::kReadWrite,
     .label = kUnlockParameter},
};

}  // namespace

// The span views a namespace-scope constexpr array, so it stays valid for the whole run. It is one
// of the service lists registered by AddServiceParameters.
std::span<const VarRow> DiagnosticsParams() { return kDiagnosticsParamsRows; }

}  // namespace gnx::variables::service
