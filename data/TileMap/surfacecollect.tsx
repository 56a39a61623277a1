<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.2" name="surfacecollect" tilewidth="90" tileheight="90" tilecount="3" columns="8">
 <image source="surfacecollect.png" width="720" height="90"/>
 <tile id="0"><properties>
  <property name="type" value="surfacecollect_01_01"/>
 </properties></tile>
 <tile id="1"><properties>
  <property name="type" value="surfacecollect_01_02"/>
 </properties></tile>
 <tile id="2"><properties>
  <property name="type" value="surfacecollect_01_03"/>
 </properties></tile>
</tileset>
