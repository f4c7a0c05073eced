# Every file of the tree is included by its path from the top of the tree ("platform/wnd.h",
# "calculator/engine/calculation.h"), but a target sees only the folders it is given: the engine sees
# itself, the layer itself, a program itself and what it links. So the engine cannot include the layer
# or Qt, nor the layer a program: such an include is not found and the build fails.

# ostrel_include_root(<target> <PUBLIC|PRIVATE> <folder>): <target> (and, PUBLIC, whatever links it) may
# include the files of <folder>, a folder of the tree, and its subfolders. The include root is a folder of
# the build holding nothing but a link to <folder> under the same path.
function(ostrel_include_root target scope folder)
  string(REPLACE "/" "_" root_name "${folder}")
  set(root "${PROJECT_BINARY_DIR}/include-roots/${root_name}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  target_include_directories(${target} ${scope} "${root}")
endfunction()
