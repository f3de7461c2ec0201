# What `cmake --install build --prefix P` puts in place on Linux:
#   P/bin/orlo3d                                      the command-line host
#   P/lib/orlo3d/Orlo2000.so                          its module, found from bin/
#   P/lib/gimp/2.0/plug-ins/orlo3d-gimp/orlo3d-gimp   the GIMP plug-in, in GIMP's layout,
#   P/lib/gimp/2.0/plug-ins/orlo3d-gimp/Orlo2000.so   with the module beside it
# and the GIMP plug-in alone for the current user, into GIMP's per-user folder:
#   cmake --install build --component gimp-user --prefix ~/.config/GIMP/2.10/plug-ins/orlo3d-gimp
if(WIN32)
  return()
endif()

install(TARGETS orlo3d RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT orlo3d)
install(TARGETS orlo_plugin LIBRARY DESTINATION ${ORLO_MODULE_INSTALL_DIR} COMPONENT orlo3d)
if(TARGET orlo3d-gimp)
  set(ORLO_GIMP_PLUGIN_DIR lib/gimp/2.0/plug-ins CACHE STRING "GIMP's plug-in folder, under the install prefix")
  # Each kind of file takes the options after it.
  install(TARGETS orlo3d-gimp orlo_plugin
          RUNTIME DESTINATION ${ORLO_GIMP_PLUGIN_DIR}/orlo3d-gimp COMPONENT gimp
          LIBRARY DESTINATION ${ORLO_GIMP_PLUGIN_DIR}/orlo3d-gimp COMPONENT gimp)
  install(TARGETS orlo3d-gimp orlo_plugin
          RUNTIME DESTINATION . COMPONENT gimp-user EXCLUDE_FROM_ALL
          LIBRARY DESTINATION . COMPONENT gimp-user EXCLUDE_FROM_ALL)
endif()
