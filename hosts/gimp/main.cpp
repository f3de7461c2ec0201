// orlo3d-gimp: the filter as a GIMP 2.10 plug-in. It registers one procedure
// and hands each call to the filter run; failures come back to GIMP (or the
// script that called it) as the call's error message.
#include <libgimp/gimp.h>

#include <exception>
#include <string>

#include "hosts/gimp/filter_run.h"

namespace {

constexpr const char* kProcedure = "plug-in-orlo3d";

void Query() {
    // Run reads these by position: 0 run mode, 1 image, 2 drawable, 3 preset, 4 settings. A change
    // of order here needs the same change there.
    static const GimpParamDef arguments[] = {
        {GIMP_PDB_INT32, const_cast<gchar*>("run-mode"), const_cast<gchar*>("The run mode { RUN-INTERACTIVE (0), RUN-NONINTERACTIVE (1), RUN-WITH-LAST-VALS (2) }")},
        {GIMP_PDB_IMAGE, const_cast<gchar*>("image"), const_cast<gchar*>("Input image")},
        {GIMP_PDB_DRAWABLE, const_cast<gchar*>("drawable"), const_cast<gchar*>("Input drawable (RGB or RGBA)")},
        {GIMP_PDB_STRING, const_cast<gchar*>("preset"),
         const_cast<gchar*>("A built-in or user preset's name, as 'orlo3d presets' lists it; empty: none")},
        {GIMP_PDB_STRING, const_cast<gchar*>("settings"),
         const_cast<gchar*>("A settings block in hex, or the JSON 'orlo3d decode' prints; with the preset empty too: "
                            "\"Last Used\", else the first preset")},
    };
    // "RGB*" offers the procedure for RGB layers with or without alpha. The 0 after the argument
    // count says that nothing is returned besides the status.
    gimp_install_procedure(kProcedure, "Orlo 3D: weaves the picture into strips in relief",
                           "Applies the Orlo 3D filter to the whole layer; GIMP blends the result by the selection.",
                           "Caskmoor", "Caskmoor", "2027", "Orlo 3D...", "RGB*", GIMP_PLUGIN,
                           G_N_ELEMENTS(arguments), 0, arguments, nullptr);
    gimp_plugin_menu_register(kProcedure, "<Image>/Filters/Caskmoor");
}

// A null string from the caller counts as an empty one; building a std::string from null would be
// undefined.
std::string StringArgument(const GimpParam& parameter) {
    return parameter.data.d_string ? parameter.data.d_string : "";
}

void Run(const gchar*, gint argumentCount, const GimpParam* arguments, gint* resultCount, GimpParam** results) {
    // Both are static because GIMP reads the results after Run has returned: `values` is the array
    // handed over, and `failure` owns the text that values[1] points into.
    static GimpParam values[2];
    static std::string failure;
    *resultCount = 1;
    *results = values;
    // Success is the starting state; the paths that cancel or fail overwrite it.
    values[0].type = GIMP_PDB_STATUS;
    values[0].data.d_status = GIMP_PDB_SUCCESS;

    // A failure returns two values, the status and its message, so the count goes from 1 to 2.
    const auto fail = [&](GimpPDBStatusType status, const std::string& why) {
        failure = why;
        values[0].data.d_status = status;
        values[1].type = GIMP_PDB_STRING;
        values[1].data.d_string = const_cast<gchar*>(failure.c_str());
        *resultCount = 2;
    };
    // The first three arguments are required. Preset and settings may be left off, and then stay
    // empty.
    if (argumentCount < 3) return fail(GIMP_PDB_CALLING_ERROR, "Orlo 3D takes a run mode, an image and a drawable");

    orlo::gimp::RunRequest request;
    switch (arguments[0].data.d_int32) {
        case GIMP_RUN_INTERACTIVE: request.mode = orlo::gimp::RunMode::Interactive; break;
        case GIMP_RUN_WITH_LAST_VALS: request.mode = orlo::gimp::RunMode::LastValues; break;
        // Takes the non-interactive value and also numbers GIMP does not define, so an odd run
        // mode opens no dialog.
        default: request.mode = orlo::gimp::RunMode::NonInteractive; break;
    }
    request.image = arguments[1].data.d_image;
    request.drawable = arguments[2].data.d_drawable;
    if (argumentCount > 3) request.preset = StringArgument(arguments[3]);
    if (argumentCount > 4) request.settings = StringArgument(arguments[4]);

    // GEGL has to be set up before the run reads and writes the layer through its buffers.
    gegl_init(nullptr, nullptr);
    // An exception must not travel through GIMP's C code that called Run, so it is turned into an
    // error status here.
    try {
        if (orlo::gimp::RunFilterOnDrawable(request) == orlo::gimp::RunResult::Cancelled) {
            values[0].data.d_status = GIMP_PDB_CANCEL;
        } else if (request.mode != orlo::gimp::RunMode::NonInteractive) {
            // A non-interactive caller is left to flush the displays itself, once after all its
            // steps.
            gimp_displays_flush();
        }
    } catch (const std::exception& error) {
        fail(GIMP_PDB_EXECUTION_ERROR, std::string("Orlo 3D: ") + error.what());
    }
}

}  // namespace

// The two null slots are the init and quit procedures, which this plug-in does without.
const GimpPlugInInfo PLUG_IN_INFO = {nullptr, nullptr, Query, Run};

// Expands to the program's main function, which finds the table above by the name PLUG_IN_INFO.
MAIN()
