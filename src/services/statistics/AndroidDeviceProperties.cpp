/*
 * Fills the table that ties each build property key to its label, with no value yet. The parser
 * searches these keys and the report prints the labels.
 */
#include "services/statistics/AndroidDeviceProperties.h"

namespace wsp {

// The position fixes the report field: the first entry goes out as "str1", the fifteenth as
// "str15", so an entry put in between moves all later ones.
AndroidDeviceProperties::AndroidDeviceProperties()
    : _properties{{"net.bt.name", "OS_NAME"},
                  {"ro.build.version.release", "OS_VERSION"},
                  {"ro.build.display.id", "OS_BUILD"},
                  {"ro.build.version.sdk", "OS_SDK_VERSION"},
                  {"ro.build.description", "OS_SDK_DESCRIPTION"},
                  {"ro.product.model", "PRODUCT_MODEL"},
                  {"ro.product.brand", "PRODUCT_BRAND"},
                  {"ro.product.name", "PRODUCT_NAME"},
                  {"ro.product.version", "PRODUCT_VERSION"},
                  {"ro.product.board", "PRODUCT_BOARD"},
                  {"ro.product.cpu.abi", "PRODUCT_CPU"},
                  {"ro.product.manufacturer", "PRODUCT_MANUFACTURER"},
                  {"ro.opengles.version", "OPENGLES_VERSION"},
                  {"ro.sf.lcd_density", "LCD_DENSITY"},
                  {"dalvik.vm.heapsize", "DALVIK_HEAPSIZE"}} {}

} // namespace wsp
