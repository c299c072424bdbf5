# How a folder becomes a target.

# Builds the Qt Gui and standard headers that nearly every file needs, once for all targets.
function(yorvex_precompile_qt)
    file(CONFIGURE OUTPUT precompiled.cpp CONTENT "")
    add_library(yorvex_precompiled OBJECT ${CMAKE_BINARY_DIR}/precompiled.cpp)
    target_link_libraries(yorvex_precompiled PRIVATE Qt6::Gui Qt6::Network Qt6::Quick)
    target_precompile_headers(yorvex_precompiled PRIVATE
        <algorithm> <cmath> <functional> <map> <memory> <optional> <unordered_map> <variant> <vector>
        <QColor> <QDateTime> <QFont> <QHash> <QImage> <QObject> <QPainter> <QPainterPath> <QRectF> <QString>
        <QStringList> <QTransform> <QUrl> <QVariant>)
endfunction()

function(yorvex_use_precompiled_qt target)
    target_precompile_headers(${target} REUSE_FROM yorvex_precompiled)
endfunction()

# Embeds every file under `folder` below the resource path `prefix`.
function(yorvex_embed target folder prefix)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*)
    if(files)
        string(MAKE_C_IDENTIFIER "${target}${prefix}" name)
        qt_add_resources(${target} ${name} PREFIX ${prefix} BASE ${folder} FILES ${files})
    endif()
endfunction()

# Packs src/<name>/qml as "/qml/<name>" and assets/<name> as "/assets/<name>" into one resource bundle, which is
# embedded as ":/assets/<name>.rcc", uncompressed, so that a program can open it in place when it loads the module.
function(yorvex_embed_module target name)
    set(bundle ${CMAKE_BINARY_DIR}/modules)
    set(qrc "<RCC>\n")
    foreach(part "src/${name}/qml;/qml/${name}" "assets/${name};/assets/${name}")
        list(GET part 0 folder)
        list(GET part 1 prefix)
        file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*)
        string(APPEND qrc "<qresource prefix=\"${prefix}\">\n")
        foreach(file ${files})
            file(RELATIVE_PATH alias ${PROJECT_SOURCE_DIR}/${folder} ${file})
            string(APPEND qrc "<file alias=\"${alias}\">${file}</file>\n")
        endforeach()
        string(APPEND qrc "</qresource>\n")
        list(APPEND inputs ${files})
    endforeach()
    string(APPEND qrc "</RCC>\n")
    file(CONFIGURE OUTPUT ${bundle}/${name}.qrc CONTENT "${qrc}" @ONLY)
    add_custom_command(OUTPUT ${bundle}/${name}.rcc
        COMMAND Qt6::rcc --binary -o ${bundle}/${name}.rcc ${bundle}/${name}.qrc
        DEPENDS ${bundle}/${name}.qrc ${inputs}
        VERBATIM)
    qt_add_resources(${target} ${target}_module PREFIX /assets BASE ${bundle} FILES ${bundle}/${name}.rcc
        OPTIONS --no-compress)
endfunction()

# Makes the library yorvex_<name> from src/<name>, with src/<name>/qml as ":/qml/<name>" and assets/<name> as
# ":/assets/<name>", or, for a MODULE, with both in the bundle that yorvex_embed_module makes. Its headers are reached as "<name>/..." through a folder that holds this layer alone, so an
# include against the direction of the layers does not compile.
function(yorvex_layer name)
    cmake_parse_arguments(LAYER "GUI;MOC;MODULE" "" "USES;PRIVATE_USES" ${ARGN})
    set(target yorvex_${name})
    set(folder ${PROJECT_SOURCE_DIR}/src/${name})

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    file(CONFIGURE OUTPUT empty.cpp CONTENT "")
    add_library(${target} STATIC ${sources} ${CMAKE_BINARY_DIR}/empty.cpp)
    target_link_libraries(${target} PUBLIC ${LAYER_USES} PRIVATE ${LAYER_PRIVATE_USES})

    set(includeRoot ${CMAKE_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${includeRoot})
    file(CREATE_LINK ${folder} ${includeRoot}/${name} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${includeRoot})

    if(LAYER_GUI)
        yorvex_use_precompiled_qt(${target})
    endif()
    # moc needs nothing that the lower layers build, so a layer compiles without waiting for them.
    set_target_properties(${target} PROPERTIES AUTOMOC ${LAYER_MOC} AUTOGEN_ORIGIN_DEPENDS OFF)
    if(LAYER_MODULE)
        yorvex_embed_module(${target} ${name})
    else()
        yorvex_embed(${target} ${folder}/qml /qml/${name})
        yorvex_embed(${target} ${PROJECT_SOURCE_DIR}/assets/${name} /assets/${name})
    endif()
endfunction()

# Makes `target` depend on everything defined in the folders and beneath them.
function(yorvex_depend_on_folders target)
    foreach(folder ${ARGN})
        get_directory_property(targets DIRECTORY ${folder} BUILDSYSTEM_TARGETS)
        get_directory_property(subfolders DIRECTORY ${folder} SUBDIRECTORIES)
        if(targets)
            add_dependencies(${target} ${targets})
        endif()
        yorvex_depend_on_folders(${target} ${subfolders})
    endforeach()
endfunction()
