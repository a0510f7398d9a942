# The folders whose core.cmake add their files to the headless core, for the
# program's build and for the fuzz targets' instrumented build alike.
set(TRAZALIN_CORE_FOLDERS platform state store canvas shell layout insertion closing pseudocode codegen conversion help)
