/* web/freetype/morvane_ftmodule.h: the FreeType modules of the page's build (FT_CONFIG_MODULES_H).
 *
 * The desktop's FreeType has every module; a TrueType face hinted by its own instructions and
 * rendered in black and white goes through these alone (the smooth renderer refuses the
 * monochrome mode, and the auto-hinter is not used for a face with instructions). */
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Module_Class, psnames_module_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Renderer_Class, ft_raster1_renderer_class)
